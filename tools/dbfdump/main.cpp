// dbfdump TABLE.dbf [--tag NAME] [--deleted]: prints a table's fields and records.
#include <iostream>

#include "tools/dbfdump/Dump.h"

int main(int argc, char** argv) {
    dbfdump::Options o;
    if (!dbfdump::parseArgs(std::vector<std::string>(argv + 1, argv + argc), o, std::cerr))
        return 64;
    return dbfdump::dumpTable(o, std::cout, std::cerr);
}
