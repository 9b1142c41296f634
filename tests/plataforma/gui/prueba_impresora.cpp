// The printer printing into a PDF file, read back with the poppler tools: pages, paper,
// orientation, title and text on the page it was drawn on; a dropped document leaves no
// file; the printer's errors.

#include "tests/plataforma/gui/canvas_prueba.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/gdi.h"
#include "plataforma/gui/services/printers.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/disco_pequeno.h"
#include "tests/comun/pdf_prueba.h"
#include "tests/comun/semillas.h"
#include "tests/comun/variable_entorno.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool Existe(const AnsiString& ruta) {
    return QFile::exists(QString::fromStdString(ruta.c_str()));
}

TEST(Impresora, ImprimePaginasEnUnPDFConSuPapelYOrientacion) {
    struct Caso {
        TPrinterOrientation orientacion;
        const char* tamano;
        int ancho, alto; // device units at 96 per inch
    };
    for (const Caso& c : {Caso{poPortrait, "595 x 842 pts (A4)", 793, 1123},
                          Caso{poLandscape, "842 x 595 pts (A4)", 1123, 793}}) {
        CarpetaTemporal carpeta;
        const AnsiString pdf = carpeta.Ruta() + "hoja.pdf";
        TPrinter impresora;
        impresora.SetOrientation(c.orientacion);
        // The page before the document is the one the document gets.
        EXPECT_EQ(impresora.GetPageWidth(), c.ancho);
        EXPECT_EQ(impresora.GetPageHeight(), c.alto);
        impresora.SetOutputFile(pdf);
        impresora.SetTitle("Listado de elementos");
        impresora.SetOrientation(c.orientacion);
        impresora.BeginDoc();
        EXPECT_TRUE(impresora.GetPrinting());
        EXPECT_EQ(impresora.GetPageNumber(), 1);
        EXPECT_EQ(impresora.GetPageWidth(), c.ancho);
        EXPECT_EQ(impresora.GetPageHeight(), c.alto);
        EXPECT_THROW(impresora.SetOrientation(poPortrait), EPrinter);
        EXPECT_THROW(impresora.BeginDoc(), EPrinter);
        TCanvas* lienzo = impresora.GetCanvas();
        EXPECT_EQ(GetDeviceCaps(lienzo->GetHandle(), HORZRES), c.ancho);
        EXPECT_EQ(GetDeviceCaps(lienzo->GetHandle(), LOGPIXELSX), 96);
        lienzo->GetFont()->SetSize(12);
        lienzo->Rectangle(48, 48, c.ancho - 48, c.alto - 48);
        lienzo->TextOut(96, 96, "Primera hoja");
        impresora.NewPage();
        EXPECT_EQ(impresora.GetPageNumber(), 2);
        lienzo->TextOut(96, c.alto - 144, "Segunda hoja");
        // In tenths of a millimetre, y up: an inch right and two inches down.
        EXPECT_EQ(DeviceCapabilities(lienzo->GetHandle(), DC_ORIENTATION), 90);
        // The font's height too: 4.2 mm is 12 points.
        SetMapMode(lienzo->GetHandle(), MM_LOMETRIC);
        lienzo->GetFont()->SetHeight(-42);
        lienzo->TextOut(254, -508, "Metrica");
        impresora.EndDoc();
        EXPECT_FALSE(impresora.GetPrinting());
        EXPECT_THROW(impresora.GetCanvas()->GetHandle(), EInvalidOperation);

        const std::string info = InfoPDF(pdf);
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(info.find(c.tamano), std::string::npos) << info;
        EXPECT_NE(info.find("Listado de elementos"), std::string::npos) << info;
        const std::vector<PalabraPDF> palabras = PalabrasPDF(pdf);
        const PalabraPDF* primera = BuscarPalabra(palabras, "Primera", 1);
        const PalabraPDF* segunda = BuscarPalabra(palabras, "Segunda", 2);
        ASSERT_NE(primera, nullptr);
        ASSERT_NE(segunda, nullptr);
        EXPECT_EQ(BuscarPalabra(palabras, "Segunda", 1), nullptr);
        // 96 device units are an inch, 72 points: the text starts an inch from the left.
        EXPECT_NEAR(primera->xMin, 72, 3);
        EXPECT_NEAR(primera->yMin, 72, 6);
        EXPECT_GT(segunda->yMin, c.alto * 0.75 - 120);
        const PalabraPDF* metrica = BuscarPalabra(palabras, "Metrica", 2);
        ASSERT_NE(metrica, nullptr);
        EXPECT_NEAR(metrica->xMin, 72, 3);
        EXPECT_NEAR(metrica->yMin, 144, 6);
        EXPECT_NEAR(metrica->yMax - metrica->yMin, 12 * 1.15, 4);
        // 12 points high, whatever the device.
        EXPECT_NEAR(primera->yMax - primera->yMin, 12 * 1.15, 4);
        // The text shows on the page, over the frame's white inside.
        const PaginaGris gris = PaginaEnGris(pdf, 1);
        const double medioY = gris.alto - (primera->yMin + primera->yMax) / 2;
        EXPECT_LT(gris.Oscuro((primera->xMin + primera->xMax) / 2, medioY, 4), 128);
        if (c.orientacion == poPortrait) PaginaPNG(pdf, 1, "impresora_pagina");
    }
}

TEST(Impresora, AbortarNoDejaArchivoYLosErroresSonDeLaImpresora) {
    CarpetaTemporal carpeta;
    const AnsiString pdf = carpeta.Ruta() + "abortado.pdf";
    TPrinter impresora;
    EXPECT_THROW(impresora.EndDoc(), EPrinter);
    EXPECT_THROW(impresora.NewPage(), EPrinter);
    EXPECT_THROW(impresora.Abort(), EPrinter);
    impresora.SetOutputFile(pdf);
    impresora.BeginDoc();
    impresora.GetCanvas()->TextOut(10, 10, "Nada");
    impresora.Abort();
    EXPECT_TRUE(impresora.GetAborted());
    EXPECT_FALSE(impresora.GetPrinting());
    EXPECT_FALSE(Existe(pdf));
    // The printer serves the next document.
    impresora.BeginDoc();
    EXPECT_FALSE(impresora.GetAborted());
    impresora.EndDoc();
    EXPECT_TRUE(Existe(pdf));

    impresora.SetOutputFile(carpeta.Ruta() + "no/existe/x.pdf");
    EXPECT_THROW(impresora.BeginDoc(), EPrinter);
    EXPECT_FALSE(impresora.GetPrinting());
}

std::string Bytes(const AnsiString& ruta) {
    std::string texto;
    EXPECT_TRUE(ReadWholeFile(ruta, texto)) << ruta.c_str();
    return texto;
}

// The file holds those bytes (a PDF in its place is shown by its size and start only).
void Contiene(const AnsiString& ruta, const std::string& bytes) {
    const std::string hay = Bytes(ruta);
    EXPECT_TRUE(hay == bytes) << ruta.c_str() << ": " << hay.size() << " bytes, "
                              << hay.substr(0, 16);
}

std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta))
        nombres.insert(std::filesystem::relative(e.path(), carpeta).string());
    return nombres;
}

// Pages of text enough to make a PDF of some tens of kilobytes.
void PaginasDeTexto(TPrinter& impresora, int paginas) {
    TCanvas* lienzo = impresora.GetCanvas();
    for (int p = 0; p < paginas; ++p) {
        if (p > 0) impresora.NewPage();
        for (int linea = 0; linea < 50; ++linea)
            lienzo->TextOut(48, 20 + 20 * linea,
                            "Pagina " + std::to_string(p) + " linea " + std::to_string(linea) +
                                ": muro de fachada con aislamiento");
    }
}

// Up to the end of the document, the named file (and a link to another folder's file, and that
// file) stays as it was: a document dropped, raised out of or killed while drawing leaves it.
// A finished one replaces the file the link names and keeps the link.
TEST(Impresora, UnDocumentoSinTerminarDejaElArchivoYSuEnlaceComoEstaban) {
    CarpetaTemporal carpeta;
    const AnsiString real = carpeta.Fichero("otra/real.pdf", "real viejo");
    carpeta.Fichero("informe.pdf", "informe viejo");
    ASSERT_EQ(::symlink("otra/real.pdf", (carpeta.Ruta() + "enlace.pdf").c_str()), 0);
    const std::set<std::string> antes = Nombres(carpeta.Ruta().str());
    auto comoEstaban = [&] {
        Contiene(carpeta.Ruta() + "informe.pdf", "informe viejo");
        Contiene(real, "real viejo");
        EXPECT_TRUE(std::filesystem::is_symlink((carpeta.Ruta() + "enlace.pdf").str()));
        EXPECT_EQ(Nombres(carpeta.Ruta().str()), antes);
    };
    for (const char* nombre : {"informe.pdf", "enlace.pdf"}) {
        SCOPED_TRACE(nombre);
        TPrinter impresora;
        impresora.SetOutputFile(carpeta.Ruta() + nombre);
        impresora.BeginDoc();
        PaginasDeTexto(impresora, 2);
        comoEstaban();
        impresora.Abort();
        comoEstaban();
        // A document left unfinished by its printer's end.
        {
            TPrinter otra;
            otra.SetOutputFile(carpeta.Ruta() + nombre);
            otra.BeginDoc();
            PaginasDeTexto(otra, 1);
        }
        comoEstaban();
    }
    TPrinter impresora;
    impresora.SetOutputFile(carpeta.Ruta() + "enlace.pdf");
    impresora.BeginDoc();
    impresora.GetCanvas()->TextOut(96, 96, "Nuevo");
    impresora.EndDoc();
    EXPECT_TRUE(std::filesystem::is_symlink((carpeta.Ruta() + "enlace.pdf").str()));
    EXPECT_NE(BuscarPalabra(PalabrasPDF(real), "Nuevo", 1), nullptr);
    Contiene(carpeta.Ruta() + "informe.pdf", "informe viejo");
    EXPECT_EQ(Nombres(carpeta.Ruta().str()), antes);
}

// A document that cannot be written whole (the disk full, a write that fails) raises and
// leaves the old file, without a cut one beside it; one that can is put in place whole.
TEST(Impresora, UnPDFQueNoCabeLoDiceYDejaElViejo) {
    {
        CarpetaTemporal carpeta;
        const AnsiString pdf = carpeta.Fichero("informe.pdf", "viejo");
        TPrinter impresora;
        impresora.SetOutputFile(pdf);
        FileWriter::InjectFailureForTests(FileWriter::Failure::Write);
        impresora.BeginDoc();
        PaginasDeTexto(impresora, 2);
        EXPECT_THROW(impresora.EndDoc(), EPrinter);
        FileWriter::InjectFailureForTests(FileWriter::Failure::None);
        EXPECT_FALSE(impresora.GetPrinting());
        Contiene(pdf, "viejo");
        EXPECT_EQ(Nombres(carpeta.Ruta().str()), std::set<std::string>{"informe.pdf"});
    }
    // On a disk with room for the old file and some tens of kilobytes, a document of more than
    // that raises; one that fits is whole.
    bool montado = false;
    const std::string fallo = EnDiscoPequeno(160 * 1024, montado, [](const std::string& c) {
        const AnsiString pdf = AnsiString(c) + "informe.pdf";
        {
            FileWriter w;
            if (!w.Open(pdf, FileWriter::Mode::Binary)) return std::string("no se creó");
            w.Puts("viejo");
            if (!w.Commit()) return std::string("no se guardó");
        }
        // About 48 KB left free.
        struct statvfs libre;
        if (::statvfs(c.c_str(), &libre) != 0) return std::string("sin statvfs");
        const size_t sitio = static_cast<size_t>(libre.f_bavail) * libre.f_bsize;
        if (sitio < 64 * 1024) return std::string("el disco no tiene sitio");
        std::ofstream(c + "relleno", std::ios::binary) << std::string(sitio - 48 * 1024, 'x');
        TPrinter impresora;
        impresora.SetOutputFile(pdf);
        impresora.BeginDoc();
        PaginasDeTexto(impresora, 80);
        try {
            impresora.EndDoc();
            return std::string("un PDF que no cabía se dio por impreso");
        } catch (const EPrinter& e) {
            if (e.Message.str().find("espacio") == std::string::npos)
                return "mensaje: " + e.Message.str();
        }
        std::string queda;
        if (!ReadWholeFile(pdf, queda) || queda != "viejo") return "quedó: " + queda.substr(0, 40);
        for (const auto& e : std::filesystem::directory_iterator(c))
            if (e.path().filename() != "informe.pdf" && e.path().filename() != "relleno")
                return "quedó al lado: " + e.path().filename().string();
        impresora.BeginDoc();
        PaginasDeTexto(impresora, 1);
        impresora.EndDoc();
        if (!ReadWholeFile(pdf, queda) || queda.find("%%EOF") == std::string::npos)
            return std::string("el PDF que cabía no está entero");
        return std::string();
    });
    if (!montado) GTEST_SKIP() << "no se puede montar un disco pequeño: " << fallo;
    EXPECT_EQ(fallo, "");
}

// Not a test by itself: the process that UnaImpresionMatadaDejaElViejoOUnPDFEntero starts, which
// prints into the file it is given, one document after another, until it is killed.
TEST(Impresora, ProcesoQueImprimeHastaQueLoMaten) {
    const char* destino = std::getenv("QUENBAR_PDF_HASTA_MORIR");
    if (destino == nullptr) GTEST_SKIP() << "solo lo arranca otra prueba";
    for (;;) {
        TPrinter impresora;
        impresora.SetOutputFile(destino);
        impresora.BeginDoc();
        PaginasDeTexto(impresora, 12);
        impresora.EndDoc();
    }
}

// A process printing into a file is killed at a random moment, again and again: the file is the
// old one or a whole PDF, and after the next print nothing else is beside it.
TEST(Impresora, UnaImpresionMatadaDejaElViejoOUnPDFEntero) {
    CarpetaTemporal carpeta;
    const AnsiString pdf = carpeta.Fichero("informe.pdf", "viejo");
    VariableEntorno destino("QUENBAR_PDF_HASTA_MORIR", pdf.c_str());
    std::mt19937 azar(20261212);
    const unsigned matanzas = SemillasDePrueba(6);
    for (unsigned k = 0; k < matanzas; ++k) {
        const pid_t hijo = fork();
        if (hijo == 0) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
            ::execl("/proc/self/exe", "pruebas_plataforma_gui",
                    "--gtest_filter=Impresora.ProcesoQueImprimeHastaQueLoMaten", nullptr);
            _exit(127);
        }
        ASSERT_GT(hijo, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + azar() % 1500));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado)) << "matanza " << k << ": " << estado;
        const std::string queda = Bytes(pdf);
        const bool entero =
            queda == "viejo" ||
            (queda.starts_with("%PDF-") && queda.find("%%EOF") != std::string::npos &&
             queda.find_last_not_of("\r\n ") == queda.rfind("%%EOF") + 4);
        EXPECT_TRUE(entero) << "matanza " << k << ": " << queda.size() << " bytes";
    }
    TPrinter impresora;
    impresora.SetOutputFile(pdf);
    impresora.BeginDoc();
    PaginasDeTexto(impresora, 1);
    impresora.EndDoc();
    EXPECT_EQ(Nombres(carpeta.Ruta().str()), std::set<std::string>{"informe.pdf"});
}

TEST(Impresora, SinImpresoraNiArchivoNoEmpiezaElDocumento) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    TPrinter impresora;
    try {
        impresora.BeginDoc();
        FAIL() << "BeginDoc began without a printer";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.Message, AnsiString("There is no default printer currently selected"));
    }
    EXPECT_FALSE(impresora.GetPrinting());
}

} // namespace
