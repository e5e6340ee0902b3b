// numlet-cli subcommands (placeholder until implemented).
#include <cstdio>

#include "Commands.h"

int RunEngine(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

