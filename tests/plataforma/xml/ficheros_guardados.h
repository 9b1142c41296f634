#pragma once
// What the saves of the XML tests leave in their folder.

#include "plataforma/base/ansi_string.h"
#include "plataforma/base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The bytes of a file, which must be there.
inline std::string Leer(const AnsiString& ruta) {
    std::string contenido;
    EXPECT_TRUE(ReadWholeFile(ruta, contenido)) << ruta.c_str();
    return contenido;
}

// How many files the folder holds (a temporary file left behind counts).
inline int FicherosEn(const AnsiString& carpeta) {
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(carpeta.str());
         it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}
