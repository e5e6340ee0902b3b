// numlet-cli subcommands (placeholder until implemented).
#include <cstdio>

#include "Commands.h"

int RunLongInt(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunBase(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunMeasure(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunLoan(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunPerm(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunComb(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

