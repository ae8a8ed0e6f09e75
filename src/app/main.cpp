// One source for the five programs; the build names the edition.
#include "app/ui/program.h"

#define ZB_STRINGIFY2(x) #x
#define ZB_STRINGIFY(x) ZB_STRINGIFY2(x)

int main(int argc, char** argv) {
    zb::Edition edition = zb::Edition::PF;
    zb::editionFromCode(ZB_STRINGIFY(ZB_EDITION), edition);
    return zb::ui::runProgram(edition, argc, argv);
}
