// The grid's files under faults: a print into a PDF file that ends without a document leaves
// the file and a link to it as they were, one that cannot make its file says so and leaves the
// printer free; a workbook or document added to is the file saved, never one whose name
// differs only in case; a pipe or a device given as a file is neither replaced nor waited on.

#include "controles/grid/kav_grid.h"
#include "plataforma/base/files.h"
#include "plataforma/gui/services/printers.h"
#include "tests/comun/pdf_prueba.h"
#include "tests/comun/tuberia_prueba.h"
#include "tests/controles/grid/ficheros_prueba.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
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
    // after the mark ("c1f3").
    Rejilla* Llena(const char* marca = "c", int filas = 120) {
        Rejilla* g = Nueva(4, filas);
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, AnsiString(marca + std::to_string(c) + "f" + std::to_string(r)));
        return g;
    }
    // Everything in the test's folder, links not followed.
    std::set<std::string> Nombres() const {
        std::set<std::string> n;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            n.insert(e.path().lexically_relative(dir).string());
        return n;
    }
    // The message a call raises; "" when it raises nothing.
    static std::string Mensaje(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message.str();
        }
        return std::string();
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
    // The next print into the file has all its pages; another grid's then replaces it whole.
    g->Print();
    EXPECT_NE(InfoPDF(informe).find("Pages:           2"), std::string::npos) << InfoPDF(informe);
    EXPECT_NE(BuscarPalabra(PalabrasPDF(informe), "c1f110", 2), nullptr);
    Llena("b", 30)->Print();
    EXPECT_NE(InfoPDF(informe).find("Pages:           1"), std::string::npos) << InfoPDF(informe);
    EXPECT_NE(BuscarPalabra(PalabrasPDF(informe), "b1f20", 1), nullptr);
    EXPECT_EQ(BuscarPalabra(PalabrasPDF(informe), "c1f3", 1), nullptr);
}

// A print into a file that cannot be made (its folder missing, a device, a link to a pipe)
// raises a message naming the file, leaves nothing behind and the printer free: the next print
// into a good file is whole.
TEST_F(FicherosEnFallos, UnaImpresionQueNoPuedeCrearSuFicheroLoDiceYLaSiguienteSale) {
    Rejilla* g = Llena();
    ASSERT_TRUE(CrearTuberia(Ruta("tubo").str()));
    ASSERT_EQ(::symlink("tubo", Ruta("enlace tubo.pdf").c_str()), 0);
    const std::set<std::string> antes = Nombres();
    for (const AnsiString& destino :
         {Ruta("falta/informe.pdf"), AnsiString("/dev/null"), Ruta("enlace tubo.pdf")}) {
        SCOPED_TRACE(destino.str());
        Printer()->SetOutputFile(destino);
        const std::string m = Mensaje([&] { g->Print(); });
        EXPECT_NE(m.find(destino.str()), std::string::npos) << m;
        EXPECT_NE(m.find("No se puede"), std::string::npos) << m;
        EXPECT_FALSE(Printer()->GetPrinting());
        EXPECT_EQ(Nombres(), antes);
        EXPECT_TRUE(EsTuberia(Ruta("tubo").str()));
    }
    Printer()->SetOutputFile(Ruta("bien.pdf"));
    g->Print();
    EXPECT_NE(InfoPDF(Ruta("bien.pdf")).find("Pages:           2"), std::string::npos)
        << InfoPDF(Ruta("bien.pdf"));
}

// A second grid that prints while the first one's print is drawing (from its page event) is
// refused; the first's document is whole and holds only the first grid.
TEST_F(FicherosEnFallos, UnaSegundaImpresionMientrasSeDibujaLaPrimeraSeRechaza) {
    Rejilla* g = Llena();
    Rejilla* h = Llena("b", 30);
    const AnsiString pdf = Ruta("informe.pdf");
    Printer()->SetOutputFile(pdf);
    bool intentada = false;
    std::string dentro;
    g->OnPrintPageDone = [&](TObject*, TCanvas*, int, int, int, int, int) {
        if (!intentada) dentro = Mensaje([&] { h->Print(); });
        intentada = true;
    };
    g->Print();
    EXPECT_TRUE(intentada);
    EXPECT_FALSE(dentro.empty());
    EXPECT_NE(InfoPDF(pdf).find("Pages:           2"), std::string::npos) << InfoPDF(pdf);
    EXPECT_EQ(BuscarPalabra(PalabrasPDF(pdf), "b1f20", 1), nullptr);
}

// As a user who may not write in the folder: a print into a file there raises a message
// naming the file and why, and leaves the old file.
TEST_F(FicherosEnFallos, SinPrivilegiosImprimirEnUnaCarpetaDeSoloLecturaFalla) {
    if (geteuid() == 0) GTEST_SKIP() << "como root los permisos no impiden nada";
    Rejilla* g = Llena();
    const AnsiString pdf = carpeta.Fichero("ro/informe.pdf", "viejo");
    ASSERT_EQ(::chmod(Ruta("ro").c_str(), 0500), 0);
    Printer()->SetOutputFile(pdf);
    const std::string m = Mensaje([&] { g->Print(); });
    ASSERT_EQ(::chmod(Ruta("ro").c_str(), 0700), 0);
    EXPECT_NE(m.find(pdf.str()), std::string::npos) << m;
    EXPECT_NE(m.find("permiso denegado"), std::string::npos) << m;
    EXPECT_EQ(Leer(pdf), "viejo");
    EXPECT_FALSE(Printer()->GetPrinting());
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

// Special files given to the grid's loads and saves (a device, a link to one, a pipe): each is
// refused at once with a message naming the file; the grid and the special file stay.
TEST_F(FicherosEnFallos, UnFicheroEspecialEnCargasYGuardadosSeRechazaNombrandolo) {
    Rejilla* g = Llena();
    const AnsiString tubo = Ruta("tubo.csv"), enlace = Ruta("cero.xlsx"), cero("/dev/zero");
    ASSERT_TRUE(CrearTuberia(tubo.str()));
    ASSERT_EQ(::symlink("/dev/zero", enlace.c_str()), 0);
    struct Caso {
        const char* nombre;
        AnsiString ruta;
        std::function<void(const AnsiString&)> hacer;
    } casos[] = {
        {"LoadFromXLS", cero, [&](const AnsiString& r) { g->LoadFromXLS(r); }},
        {"LoadFromXLS", enlace, [&](const AnsiString& r) { g->LoadFromXLS(r); }},
        {"LoadFromCSV", cero, [&](const AnsiString& r) { g->LoadFromCSV(r); }},
        {"AppendToCSV", tubo, [&](const AnsiString& r) { g->AppendToCSV(r); }},
        {"AppendToCSV", "/dev/null", [&](const AnsiString& r) { g->AppendToCSV(r); }},
        {"SaveToCSV", "/dev/null", [&](const AnsiString& r) { g->SaveToCSV(r); }},
        {"SaveToXLS", enlace, [&](const AnsiString& r) { g->SaveToXLS(r, false); }},
        {"SaveToXLS en uno existente", cero, [&](const AnsiString& r) { g->SaveToXLS(r, true); }},
        {"AppendToDoc", cero, [&](const AnsiString& r) { g->AppendToDoc(r, ""); }},
        {"LoadVisualProps", cero, [&](const AnsiString& r) { g->LoadVisualProps(r); }},
        {"SaveVisualProps", tubo, [&](const AnsiString& r) { g->SaveVisualProps(r); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.ruta.str());
        std::string m;
        EXPECT_TRUE(NoEsperaLaTuberia(tubo.str(), [&] { m = Mensaje([&] { c.hacer(c.ruta); }); }));
        EXPECT_NE(m.find(c.ruta.str()), std::string::npos) << m;
        EXPECT_EQ(g->GetRowCount(), 120);
        EXPECT_EQ(g->GetCells(1, 3), "c1f3");
        EXPECT_TRUE(EsTuberia(tubo.str()));
    }
}

} // namespace
