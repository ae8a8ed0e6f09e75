#pragma once
// Finding the data folder when the current one holds no season files.

namespace zb {

struct Session;

// Looks for a folder with season and formula files and stores it as the
// data folder; false when the user gives up (the program then ends).
bool FMS_LocateDataFiles(Session& s);

}  // namespace zb
