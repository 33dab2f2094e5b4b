// indexcheck FOLDER|TABLE.dbf...: checks each table's index against its table.
#include <iostream>

#include "tools/indexcheck/IndexCheck.h"

int main(int argc, char** argv) {
    return indexcheck::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
