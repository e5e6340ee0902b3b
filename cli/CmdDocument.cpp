// numlet-cli subcommands (placeholder until implemented).
#include <cstdio>

#include "Commands.h"

int RunEval(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunCalc(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunSimple(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunDecode(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

int RunEncode(int, char**) {
    std::fprintf(stderr, "not implemented yet\n");
    return kExitUsage;
}

