// The grid's files under faults: a print into a PDF file that ends without a document leaves
// the file and a link to it as they were; a workbook or document added to is the file saved,
// never one whose name differs only in case; a pipe given as a file is neither replaced nor
// waited on.

#include "controles/grid/kav_grid.h"
#include "plataforma/base/files.h"
#include "plataforma/gui/services/printers.h"
#include "tests/comun/pdf_prueba.h"
#include "tests/comun/tuberia_prueba.h"
#include "tests/controles/grid/ficheros_prueba.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

class FicherosEnFallos : public FicherosRejilla {
protected:
    void TearDown() override {
        Printer()->SetOutputFile("");
        FicherosRejilla::TearDown();
    }
    // A grid of 4 columns and 120 rows (three pages), each cell holding its column and row
    // ("c1f3").
    Rejilla* Llena() {
        Rejilla* g = Nueva(4, 120);
        for (int r = 0; r < 120; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, AnsiString("c" + std::to_string(c) + "f" + std::to_string(r)));
        return g;
    }
};

// A print that ends without a document (its range emptied or reversed, or raised out of while
// it is laid out or drawn) leaves the file it was to replace, a link to another folder's file
// and that file as they were; the emptied range raises nothing. A whole one through the link
// replaces the file it names and keeps the link.
TEST_F(FicherosEnFallos, UnaImpresionSinDocumentoDejaElFicheroYSuEnlace) {
    Rejilla* g = Llena();
    const AnsiString real = carpeta.Fichero("otra/real.pdf", "real viejo");
    const AnsiString informe = carpeta.Fichero("informe.pdf", "informe viejo");
    const AnsiString enlace = Ruta("enlace.pdf");
    ASSERT_EQ(::symlink("otra/real.pdf", enlace.c_str()), 0);
    auto comoEstaban = [&] {
        EXPECT_FALSE(Printer()->GetPrinting());
        EXPECT_TRUE(Leer(informe) == "informe viejo") << Leer(informe).substr(0, 16);
        EXPECT_TRUE(Leer(real) == "real viejo") << Leer(real).substr(0, 16);
        EXPECT_TRUE(std::filesystem::is_symlink(enlace.str()));
    };
    struct Fin {
        const char* nombre;
        std::function<void(int&, int&)> alEmpezar;
        bool lanza;
    } fines[] = {
        {"rango vacío", [](int& d, int& h) { d = h = 0; }, false},
        {"rango invertido", [](int& d, int& h) { d = h + 1; }, false},
        {"excepción al empezar", [](int&, int&) { throw Exception("parada"); }, true},
    };
    for (const AnsiString& destino : {informe, enlace}) {
        Printer()->SetOutputFile(destino);
        for (const Fin& f : fines) {
            SCOPED_TRACE(std::string(f.nombre) + " en " + destino.str());
            g->OnPrintStart = [&](TObject*, int, int& d, int& h) { f.alEmpezar(d, h); };
            if (f.lanza) {
                EXPECT_THROW(g->Print(), Exception);
            } else {
                EXPECT_NO_THROW(g->Print());
            }
            comoEstaban();
        }
        g->OnPrintStart = nullptr;
        g->OnPrintPageDone = [](TObject*, TCanvas*, int, int, int, int, int) {
            throw Exception("parada");
        };
        EXPECT_THROW(g->Print(), Exception);
        g->OnPrintPageDone = nullptr;
        comoEstaban();
    }
    g->Print();
    EXPECT_TRUE(std::filesystem::is_symlink(enlace.str()));
    EXPECT_NE(BuscarPalabra(PalabrasPDF(real), "c1f3"), nullptr);
    EXPECT_TRUE(Leer(informe) == "informe viejo") << Leer(informe).substr(0, 16);
    // A print stopped after its first page still ends its document, which replaces the file.
    g->OnPrintCancel = [](TObject*, int, bool& Cancel) { Cancel = true; };
    Printer()->SetOutputFile(informe);
    g->Print();
    g->OnPrintCancel = nullptr;
    EXPECT_NE(InfoPDF(informe).find("Pages:           1"), std::string::npos) << InfoPDF(informe);
    EXPECT_NE(BuscarPalabra(PalabrasPDF(informe), "c1f3", 1), nullptr);
}

// Saving into a workbook, or adding to a document, reads the file of the name saved: with
// "Libro.xlsx" beside it, a save to "libro.xlsx" makes a workbook of its own; with
// "Informe.docx", adding to "informe.docx" finds no document to add to. The other file stays.
TEST_F(FicherosEnFallos, UnLibroOUnDocumentoQueDifiereEnMayusculasNoSeMezcla) {
    Python(R"(
import openpyxl, docx
wb = openpyxl.Workbook()
wb.active.title = "Hoja1"
wb.create_sheet("Ajena")["A1"] = "ajena"
wb.save("Libro.xlsx")
d = docx.Document()
d.add_table(rows=1, cols=1).cell(0, 0).text = "ajena"
d.save("Informe.docx")
)");
    const std::string libro = Leer(Ruta("Libro.xlsx")), informe = Leer(Ruta("Informe.docx"));
    Rejilla* g = Llena();
    // The fixed row and column are not stored: cell (2, 4) is the sheet's B4.
    g->SaveToXLS(Ruta("libro.xlsx"), false);
    EXPECT_ANY_THROW(g->AppendToDoc(Ruta("informe.docx"), ""));
    EXPECT_EQ(Python(R"(
import openpyxl, os
wb = openpyxl.load_workbook("libro.xlsx")
print(wb.sheetnames, wb.active["B4"].value, os.path.exists("informe.docx"))
)"),
              "['Hoja1'] c2f4 False\n");
    EXPECT_EQ(Leer(Ruta("Libro.xlsx")), libro);
    EXPECT_EQ(Leer(Ruta("Informe.docx")), informe);
}

// A pipe given to save into is refused and stays a pipe (its reader gets nothing); given to
// read from, no reader waits on it: each refuses it, and the grid stays as it was.
TEST_F(FicherosEnFallos, UnaTuberiaNiSeReemplazaNiSeEspera) {
    const AnsiString tubo = Ruta("tubo.txt");
    ASSERT_TRUE(CrearTuberia(tubo.str()));
    Rejilla* g = Llena();
    const int lector = ::open(tubo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);
    EXPECT_ANY_THROW(g->SaveToFile(tubo));
    EXPECT_ANY_THROW(g->SaveToCSV(tubo));
    char nada[8];
    EXPECT_LE(::read(lector, nada, sizeof nada), 0);
    ::close(lector);
    EXPECT_TRUE(EsTuberia(tubo.str()));

    struct Lectura {
        const char* nombre;
        std::function<void()> leer;
        bool lanza;
    } lecturas[] = {
        {"LoadFromFile", [&] { g->LoadFromFile(tubo); }, true},
        {"LoadFromCSV", [&] { g->LoadFromCSV(tubo); }, true},
        {"AppendToCSV", [&] { g->AppendToCSV(tubo); }, true},
        {"LoadVisualProps", [&] { g->LoadVisualProps(tubo); }, true},
        {"LoadPrintSettings", [&] { g->LoadPrintSettings(tubo, "Impresion"); }, false},
    };
    for (const Lectura& l : lecturas) {
        SCOPED_TRACE(l.nombre);
        bool lanzo = false;
        EXPECT_TRUE(NoEsperaLaTuberia(tubo.str(), [&] {
            try {
                l.leer();
            } catch (const Exception&) {
                lanzo = true;
            }
        }));
        EXPECT_EQ(lanzo, l.lanza);
        EXPECT_EQ(g->GetRowCount(), 120);
        EXPECT_EQ(g->GetCells(1, 3), "c1f3");
        EXPECT_TRUE(EsTuberia(tubo.str()));
    }
}

} // namespace
