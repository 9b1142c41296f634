// Fuzz target for the multi-column combo's row files: the input is read as a row file, and
// the rows read write a file that reads back to the same rows and is written again byte for
// byte the same (a fault aborts).

#include "controles/edit/column_combo.h"
#include "fuzz/ventanas_fuzz.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Leer(const std::string& Ruta) {
    std::ifstream f(Ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Filas(TComboItemCollection* c) {
    std::vector<std::string> filas;
    for (int i = 0; i < c->GetCount(); ++i)
        filas.push_back(c->GetItems(i)->GetStrings()->GetCommaText().str());
    return filas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = [] {
        IniciarVentanas();
        return "/tmp/fuzz_combo_filas_" + std::to_string(getpid());
    }();
    const std::string entrada = base + ".txt", salida = base + "_1.txt", otra = base + "_2.txt";
    if (FILE* f = std::fopen(entrada.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TColumnComboBox a(nullptr);
    a.GetComboItems()->LoadFromFile(entrada.c_str());
    a.GetComboItems()->SaveToFile(salida.c_str());
    TColumnComboBox b(nullptr);
    b.GetComboItems()->LoadFromFile(salida.c_str());
    if (Filas(b.GetComboItems()) != Filas(a.GetComboItems())) std::abort();
    b.GetComboItems()->SaveToFile(otra.c_str());
    if (Leer(salida) != Leer(otra)) std::abort();
    std::remove(entrada.c_str());
    std::remove(salida.c_str());
    std::remove(otra.c_str());
    return 0;
}
