// hhdevice load DEVICE | round DEVICE SCRIPT [--multiround] | send DEVICE: a stand-in terminal.
#include <iostream>

#include "tools/hhdevice/Device.h"

int main(int argc, char** argv) {
    return hhdevice::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
