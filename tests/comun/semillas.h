#pragma once
// How many seeds a seeded random test runs: its own modest count, or QUENBAR_SEMILLAS when set
// (a longer run by hand, e.g. QUENBAR_SEMILLAS=20000); from which seed (QUENBAR_SEMILLA_INICIAL)
// and with how many steps (QUENBAR_PASOS); and the shrunk failures kept as rows of a table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

inline unsigned SemillasDePrueba(unsigned Habituales) {
    const char* valor = std::getenv("QUENBAR_SEMILLAS");
    const unsigned long pedidas = valor ? std::strtoul(valor, nullptr, 10) : 0;
    return pedidas > 0 ? static_cast<unsigned>(pedidas) : Habituales;
}

// The first seed of a random run: 1, or QUENBAR_SEMILLA_INICIAL for a long run elsewhere.
inline unsigned PrimeraSemilla() {
    if (const char* v = std::getenv("QUENBAR_SEMILLA_INICIAL"))
        return static_cast<unsigned>(std::atoi(v));
    return 1;
}

// A seed that failed, cut at the step that showed the fault: a row of a random run's table.
struct SemillaQueFallo {
    unsigned semilla;
    int pasos;
    const char* fallo;
};

// The fixture of a random run on fixture Base: Correr takes one seed's steps, Una runs them
// on the fixture set up anew and gives false after a fatal failure.
template <class Base> class CorridaAlAzar : public Base {
protected:
    virtual void Correr(unsigned Semilla, int Pasos) = 0;
    bool Una(unsigned Semilla, int Pasos) {
        this->SetUp();
        Correr(Semilla, Pasos);
        if (::testing::Test::HasFatalFailure()) return false;
        this->TearDown();
        return true;
    }
};

// A random run: Una(semilla, pasos) runs one seed and gives false to stop. Over the run's
// seeds, with its steps or QUENBAR_PASOS for a long run, or over the seeds of its table.
template <class F> void PorSemillas(unsigned EnCI, int Pasos, F Una) {
    const unsigned desde = PrimeraSemilla();
    if (const char* v = std::getenv("QUENBAR_PASOS")) Pasos = std::atoi(v);
    for (unsigned semilla = desde; semilla < desde + SemillasDePrueba(EnCI); ++semilla) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        if (!Una(semilla, Pasos)) return;
    }
}
template <class F> void PorSemillas(std::initializer_list<SemillaQueFallo> Casos, F Una) {
    for (const SemillaQueFallo& c : Casos) {
        SCOPED_TRACE(std::string(c.fallo) + ", semilla " + std::to_string(c.semilla));
        if (!Una(c.semilla, c.pasos)) return;
    }
}
