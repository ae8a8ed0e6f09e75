#include "shell/data_search.h"

#include "session/session.h"

namespace zb {

bool FMS_LocateDataFiles(Session& s) {
    s.ui().msgBox("Zembra cannot find its season files in " + s.season.DataDir +
                      "\r\nCopy the season and formula files into that folder and start Zembra again.",
                  platform::mb::Exclamation, "Zembra");
    return false;
}

}  // namespace zb
