#pragma once
// How many seeds a seeded random test runs: its own modest count, or QUENBAR_SEMILLAS when set
// (a longer run by hand, e.g. QUENBAR_SEMILLAS=20000).

#include <cstdlib>

inline unsigned SemillasDePrueba(unsigned Habituales) {
    const char* valor = std::getenv("QUENBAR_SEMILLAS");
    const unsigned long pedidas = valor ? std::strtoul(valor, nullptr, 10) : 0;
    return pedidas > 0 ? static_cast<unsigned>(pedidas) : Habituales;
}
