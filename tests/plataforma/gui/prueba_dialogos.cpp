// File dialogs and the shell through the modal hooks: what a test reads back and answers,
// the default extension, case-blind filters, and what the window system's hooks show.

#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/pruebas.h"

#include "plataforma/base/files.h"
#include "plataforma/gui/forms/dialogs.h"
#include "plataforma/gui/forms/qt_modal_hooks.h"
#include "plataforma/gui/forms/qt_spanish.h"
#include "plataforma/gui/kernel/qt_bridge.h"
#include "plataforma/gui/services/capture.h"
#include "plataforma/gui/services/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The answer is queued on Guion() before Execute; afterwards the test checks both what the dialog
// returns and the record of the request it passed to the hooks.
TEST(DialogosDeFicheros, ElGuionLeeLoQueSeMostrariaYResponde) {
    TOpenDialog abrir(nullptr);
    abrir.SetInitialDir("C:\\Vornak\\LIB\\");
    abrir.SetFilter("Ficheros BDC (*.bdc)|*.bdc|Ficheros XML (*.xml)|*.xml");
    abrir.SetTitle("Abrir base de datos");
    abrir.SetOptions(abrir.GetOptions() << ofFileMustExist);
    // The answer is a file name plus filter index 2. Execute accepts it even with ofFileMustExist
    // set, so the scripted answer is taken as given and not checked against the disk.
    Guion().AnswerFileDialog("C:\\Vornak\\LIB\\Catálogo.BDC", 2);
    ASSERT_TRUE(abrir.Execute());
    EXPECT_EQ(abrir.GetFileName(), "C:\\Vornak\\LIB\\Catálogo.BDC");
    EXPECT_EQ(abrir.GetFiles()->GetCount(), 1);
    EXPECT_EQ(abrir.GetFilterIndex(), 2);
    // The count of one relies on the record being empty when this test starts.
    ASSERT_EQ(Guion().ShownBoxes().size(), 1u);
    const auto& visto = Guion().ShownBoxes()[0];
    EXPECT_EQ(visto.kind, ScriptedModalHooks::Kind::FileDialog);
    EXPECT_EQ(visto.dialogKind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(visto.caption, "Abrir base de datos");
    EXPECT_EQ(visto.initialDir, "C:\\Vornak\\LIB\\");
    EXPECT_EQ(visto.filter, "Ficheros BDC (*.bdc)|*.bdc|Ficheros XML (*.xml)|*.xml");
    // The record holds the index the dialog was opened with (1), not the answered 2, so the
    // request is captured before the answer is applied.
    EXPECT_EQ(visto.filterIndex, 1);
    // One bit per option value. ofHideReadOnly and ofEnableSizing were never set here, so they
    // come from the dialog's default options; ofFileMustExist is the one added above.
    EXPECT_EQ(visto.flags,
              (1u << ofHideReadOnly) | (1u << ofEnableSizing) | (1u << ofFileMustExist));

    // Cancelled: false, and the dialog keeps what it had.
    Guion().CancelFileDialog();
    // A cancelled Execute returns false and leaves the earlier file name in place.
    EXPECT_FALSE(abrir.Execute());
    EXPECT_EQ(abrir.GetFileName(), "C:\\Vornak\\LIB\\Catálogo.BDC");
    // The second request's text is the name the dialog proposed, which is the previous choice.
    EXPECT_EQ(Guion().ShownBoxes()[1].text, "C:\\Vornak\\LIB\\Catálogo.BDC"); // proposed

    // Several files.
    abrir.SetOptions(abrir.GetOptions() << ofAllowMultiSelect);
    // With ofAllowMultiSelect, every answered name goes into GetFiles in the given order, and
    // GetFileName is the first of them.
    Guion().AnswerFileDialog(std::vector<AnsiString>{"/d/a.cte", "/d/b.cte"});
    ASSERT_TRUE(abrir.Execute());
    ASSERT_EQ(abrir.GetFiles()->GetCount(), 2);
    EXPECT_EQ(abrir.GetFiles()->GetStrings(1), "/d/b.cte");
    EXPECT_EQ(abrir.GetFileName(), "/d/a.cte");
}

// A dot in a folder name (mis.datos) is not taken for an extension. Any existing extension is
// kept, whatever its case, even one the filter does not list (.txt).
TEST(DialogosDeFicheros, LaExtensionPorDefectoSeAnadeSoloSiFalta) {
    struct Caso {
        const char* elegido;
        const char* resultado;
    } casos[] = {
        {"C:\\datos\\nuevo", "C:\\datos\\nuevo.bdc"},
        {"C:\\datos\\nuevo.BDC", "C:\\datos\\nuevo.BDC"},
        {"/home/u/mis.datos/informe", "/home/u/mis.datos/informe.bdc"},
        {"/home/u/informe.txt", "/home/u/informe.txt"},
    };
    TSaveDialog guardar(nullptr);
    guardar.SetFilter("Ficheros BDC (*.bdc)|*.BDC");
    guardar.SetDefaultExt("bdc");
    // Each case queues exactly one answer, and each Execute consumes it.
    for (const Caso& c : casos) {
        Guion().AnswerFileDialog(c.elegido);
        ASSERT_TRUE(guardar.Execute());
        EXPECT_EQ(guardar.GetFileName(), c.resultado);
    }
    // Record 0 is the first save request: its kind is Save and its default extension reaches the
    // hooks unchanged.
    EXPECT_EQ(Guion().ShownBoxes()[0].dialogKind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(Guion().ShownBoxes()[0].defaultExt, "bdc");
}

// A local ScriptedModalHooks with a failure handler stands in for the global hooks. With no answer
// queued, the dialog reports one failure naming its kind and title, and Execute returns false.
TEST(DialogosDeFicheros, UnDialogoSinGuionFallaConSuTituloYSeCancela) {
    ScriptedModalHooks local;
    std::vector<std::string> fallos;
    local.SetFailureHandler([&](const std::string& m) { fallos.push_back(m); });
    SetModalHooks(&local);
    TOpenPictureDialog imagen(nullptr);
    imagen.SetTitle("Elegir imagen");
    bool elegido = imagen.Execute();
    // Guion() is put back before any ASSERT can return early, so the hooks never keep pointing at
    // local once it goes out of scope.
    SetModalHooks(&Guion());
    EXPECT_FALSE(elegido);
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0], "FileDialog no esperado: Elegir imagen");
    ASSERT_EQ(local.ShownBoxes().size(), 1u);
    EXPECT_EQ(local.ShownBoxes()[0].dialogKind, FileDialogRequest::Kind::OpenPicture);
    // Its filter starts with every picture format the program reads.
    std::vector<TFilterEntry> filtro = ParseFilter(imagen.GetFilter());
    ASSERT_FALSE(filtro.empty());
    // The patterns come back in the order the filter lists them, with the JPEG pair first.
    EXPECT_EQ(filtro[0].patterns,
              (std::vector<AnsiString>{"*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.png", "*.gif"}));
}

TEST(DialogosDeFicheros, ElFiltroSeLeePorParesYSusPatronesNoDistinguenMayusculas) {
    // The filter is read as text|patterns pairs. The last pair has an empty pattern and yields no
    // entry. Patterns are split on ';' with the spaces around them dropped.
    std::vector<TFilterEntry> f = ParseFilter("Ficheros (*.bdc; *.inp)|*.bdc; *.inp|Sin patrón|");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].text, "Ficheros (*.bdc; *.inp)");
    EXPECT_EQ(f[0].patterns, (std::vector<AnsiString>{"*.bdc", "*.inp"}));

    // In Qt form each entry is "text (patterns)" with the patterns made case-blind, and entries
    // are joined by ";;". "*.*" has no letters and passes unchanged.
    QtNameFilters qt = ToQtNameFilters("*.CTE|*.cte|Todos (*.*)|*.*");
    ASSERT_EQ(qt.entries.size(), 2u);
    // The label text keeps its upper case; only the pattern in parentheses is rewritten.
    EXPECT_EQ(qt.entries[0], "*.CTE (*.[cC][tT][eE])");
    EXPECT_EQ(qt.text, "*.CTE (*.[cC][tT][eE]);;Todos (*.*) (*.*)");
    // Each letter becomes a bracket holding its lower and upper case, for example "c" becomes
    // [cC]. The characters ?, * and . pass through.
    EXPECT_EQ(CaseBlindPattern("cat?logo*.bdc"), "[cC][aA][tT]?[lL][oO][gG][oO]*.[bB][dD][cC]");

    // What Qt is given finds names in any case, even matching case-sensitively.
    CarpetaTemporal carpeta;
    carpeta.Fichero("A.BDC", "");
    carpeta.Fichero("b.bdc", "");
    carpeta.Fichero("c.Bdc.txt", "");
    QDir dir(QString::fromStdString(NativePath(carpeta.Ruta())));
    // QDir::CaseSensitive makes only the brackets match "A.BDC". c.Bdc.txt is left out because the
    // pattern has to match the whole name.
    QStringList hallados = dir.entryList({ToQString(CaseBlindPattern("*.bdc"))},
                                         QDir::Files | QDir::CaseSensitive, QDir::Name);
    EXPECT_EQ(hallados, (QStringList{"A.BDC", "b.bdc"}));
}

// The hooks record the file as text, the verb as caption and the show command as flags. The
// scripted 42 comes back as the HINSTANCE, and Win32 treats values above 32 as success.
TEST(Shell, AbrirPasaPorLosGanchos) {
    Guion().AnswerShellExecute(42);
    HINSTANCE r = ShellExecute(nullptr, "open", "C:\\Informes\\Promedio.pdf", nullptr, nullptr,
                               SW_SHOWMAXIMIZED);
    EXPECT_GT(reinterpret_cast<std::intptr_t>(r), 32);
    ASSERT_EQ(Guion().ShownBoxes().size(), 1u);
    const auto& visto = Guion().ShownBoxes()[0];
    EXPECT_EQ(visto.kind, ScriptedModalHooks::Kind::ShellExecute);
    EXPECT_EQ(visto.text, "C:\\Informes\\Promedio.pdf");
    EXPECT_EQ(visto.caption, "open");
    EXPECT_EQ(visto.flags, static_cast<unsigned>(SW_SHOWMAXIMIZED));
    // A null verb is "open".
    Guion().AnswerShellExecute(SE_ERR_NOASSOC);
    // A null verb is recorded as "open", and an error answer comes back unchanged.
    r = ShellExecuteA(nullptr, nullptr, "x.pdf", "", "", SW_SHOWNORMAL);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(r), SE_ERR_NOASSOC);
    EXPECT_EQ(Guion().ShownBoxes()[1].caption, "open");
}

// The real hooks return SE_ERR_FNF for a missing file, whether it is given as a full path or as a
// name in the directory argument. An existing file with any verb other than open gets
// SE_ERR_NOASSOC.
TEST(Shell, ElEscritorioNoAbreLoQueNoExisteNiVerbosDesconocidos) {
    QtModalHooks qt;
    CarpetaTemporal carpeta;
    AnsiString informe = carpeta.Fichero("informe.pdf", "%PDF-1.4\n");
    EXPECT_EQ(qt.ShellExecute("open", carpeta.Ruta() + "no_existe.pdf", "", "", SW_SHOWNORMAL),
              SE_ERR_FNF);
    EXPECT_EQ(qt.ShellExecute("open", "no_existe.pdf", "", carpeta.Ruta(), SW_SHOWNORMAL),
              SE_ERR_FNF);
    EXPECT_EQ(qt.ShellExecute("print", informe, "", "", SW_SHOWNORMAL), SE_ERR_NOASSOC);
}

// The desktop's opener decides: a file that no program took is reported, not taken for done,
// also when the opener takes seconds to say so; meanwhile timers run (and windows paint); a
// document goes to it whatever its mode.
// Fake openers stand first on PATH; each leaves the file it was given beside itself.
TEST(Shell, ElEscritorioDiceSiNingunProgramaAbrioElFichero) {
    // A QApplication is needed for the singleShot timer below to fire while ShellExecute waits.
    EnsureQtApplication();
    QtModalHooks qt;
    CarpetaTemporal carpeta;
    const AnsiString informe = carpeta.Fichero("Informe promedio.pdf", "%PDF-1.4\n");
    // As files on a FAT stick or a share are: a document with the execute bit is still
    // opened, not run.
    std::filesystem::permissions(NativePath(informe), std::filesystem::perms::owner_all |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_exec);
    // PATH is saved so it can be restored after each case; getenv may return null, and then an
    // empty string is kept instead.
    const std::string antes = std::getenv("PATH") ? std::getenv("PATH") : "";
    const struct {
        const char* nombre;
        const char* abridor;
        int esperado;
    } casos[] = {
        {"abre", "exit 0", 42},
        {"sin_programa", "exit 3", SE_ERR_NOASSOC},
        // Lo que tarda el de un escritorio sin visor de PDF en decirlo.
        {"lento_sin_programa", "sleep 3; exit 3", SE_ERR_NOASSOC},
        {"lento_abre", "sleep 3; exit 0", 42},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case has its own folder, so one script never overwrites another and each "dado"
        // belongs to one case.
        const AnsiString bin = carpeta.Ruta() + c.nombre + "/";
        // The script writes its first argument, with no newline, to "dado" beside itself, then
        // runs the case's command, whose exit status decides the result: 0 gives 42 and 3 gives
        // SE_ERR_NOASSOC.
        const AnsiString abridor = carpeta.Fichero(
            AnsiString(c.nombre) + "/xdg-open",
            std::string("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/dado\"\n") +
                c.abridor + "\n");
        // The execute bit lets the shell run the script when it is found on PATH.
        std::filesystem::permissions(NativePath(abridor), std::filesystem::perms::owner_all);
        // The fake opener's folder first: the real opener is not reached.
        setenv("PATH", (NativePath(bin) + ":" + antes).c_str(), 1);
        // The 100 ms timer is checked only in the cases that sleep 3 s: its flag proves
        // ShellExecute kept processing events while waiting for the opener.
        bool temporizador = false;
        QTimer::singleShot(100, [&temporizador] { temporizador = true; });
        const int r = qt.ShellExecute("open", informe, "", "", SW_SHOWMAXIMIZED);
        // PATH is restored before any check, so the ASSERT below cannot leave the fake folder
        // first on PATH.
        setenv("PATH", antes.c_str(), 1);
        EXPECT_EQ(r, c.esperado);
        // rfind with position 0 tests whether the command starts with "sleep".
        if (std::string(c.abridor).rfind("sleep", 0) == 0) {
            EXPECT_TRUE(temporizador);
        }
        std::string dado;
        // The file proves the document's native path was handed to the opener, so the executable
        // document went to xdg-open instead of being run.
        ASSERT_TRUE(ReadWholeFile(bin + "dado", dado));
        EXPECT_EQ(dado, NativePath(informe));
    }
}

// Runs f on the modal widget once the hook's own loop is running; a second timer ends a
// loop that the test failed to end, so that it never hangs.
template <class W, class F> void CuandoAparezca(F f) {
    // A zero-delay timer fires on the next pass of an event loop, which is the modal loop of the
    // hook called right after. So this must be called before that call, not after. An ASSERT
    // failure inside f returns only from the lambda and does not end the modal loop.
    QTimer::singleShot(0, [f] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        f(w);
    });
}

// The 10 s single-shot timer closes whatever modal widget is active, or does nothing if none is.
// It lives for the test's scope, so it must be built before the first modal call.
class Seguridad {
public:
    Seguridad() {
        temporizador.setSingleShot(true);
        QObject::connect(&temporizador, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        temporizador.start(10000);
    }
    QTimer temporizador;
};

// Win32 MB_ flags are mapped onto a QMessageBox: MB_YESNOCANCEL gives three Spanish buttons with &
// mnemonics, and MB_DEFBUTTON2 makes the second one, No, the default.
TEST(GanchosQt, LaCajaDeMensajeTieneLosBotonesDeWindowsEnEspanol) {
    EnsureQtApplication();
    QtModalHooks qt;
    Seguridad seguridad;
    std::vector<std::string> botones;
    std::string porDefecto, titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // Everything is read into outer variables before No is clicked, because the lambda runs inside
    // MessageBox and the box is gone once it returns.
    CuandoAparezca<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            botones.push_back(FromQString(b->text()).str());
        porDefecto = FromQString(box->defaultButton()->text()).str();
        titulo = FromQString(box->windowTitle()).str();
        texto = FromQString(box->text()).str();
        icono = box->icon();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&No")) b->click();
    });
    int r = qt.MessageBox("¿Desea guardar los cambios?", "Información",
                          MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2);
    EXPECT_EQ(r, IDNO);
    // Sorting keeps the check independent of the order in which buttons() lists them.
    std::sort(botones.begin(), botones.end());
    EXPECT_EQ(botones, (std::vector<std::string>{"&Cancelar", "&No", "&Sí"}));
    EXPECT_EQ(porDefecto, "&No");
    EXPECT_EQ(titulo, "Información");
    EXPECT_EQ(texto, "¿Desea guardar los cambios?");
    EXPECT_EQ(icono, QMessageBox::Information);

    // The letter of a button presses it, without Alt, whichever button is the default.
    struct Letra {
        Qt::Key tecla;
        const char* texto;
        unsigned flags;
        int respuesta;
    };
    // In each case the pressed letter differs from the default button: for example, S with No as
    // the default still returns IDYES, so the letter wins.
    for (const Letra& l : {Letra{Qt::Key_N, "n", MB_YESNOCANCEL, IDNO},
                           Letra{Qt::Key_S, "s", MB_YESNO | MB_DEFBUTTON2, IDYES},
                           Letra{Qt::Key_C, "c", MB_YESNOCANCEL, IDCANCEL},
                           Letra{Qt::Key_R, "r", MB_RETRYCANCEL | MB_DEFBUTTON2, IDRETRY}}) {
        SCOPED_TRACE(l.texto);
        CuandoAparezca<QMessageBox>([&l](QMessageBox* box) {
            // The event carries no modifier and a lower-case text, and sendEvent delivers it
            // synchronously to the box.
            QKeyEvent pulsada(QEvent::KeyPress, l.tecla, Qt::NoModifier,
                              QString::fromLatin1(l.texto));
            QApplication::sendEvent(box, &pulsada);
        });
        EXPECT_EQ(qt.MessageBox("¿Realmente desea eliminar  Ladrillo? ", "Confirmación", l.flags),
                  l.respuesta);
    }

    // Closed without a button: Cancel when the box has one.
    CuandoAparezca<QMessageBox>([](QMessageBox* box) { box->reject(); });
    // A rejected box that has a Cancel button returns IDCANCEL.
    EXPECT_EQ(qt.MessageBox("x", "y", MB_OKCANCEL), IDCANCEL);
}

// The request's filter becomes the dialog's name filters, filterIndex is 1-based, and
// ofFileMustExist opens the dialog in ExistingFile mode.
TEST(GanchosQt, ElDialogoDeFicherosRecibeLaPeticionYDevuelveLaEleccion) {
    EnsureQtApplication();
    QtModalHooks qt;
    Seguridad seguridad;
    CarpetaTemporal carpeta;
    AnsiString existente = carpeta.Fichero("Proyecto.CTE", "");
    FileDialogRequest r;
    r.title = "Buscar proyecto";
    r.initialDir = carpeta.Ruta();
    r.filter = "*.CTE|*.cte|Todos|*.*";
    r.filterIndex = 1;
    r.options = 1u << ofFileMustExist;
    QStringList filtros;
    QString directorio, titulo;
    bool abrir = false;
    CuandoAparezca<QFileDialog>([&](QFileDialog* d) {
        filtros = d->nameFilters();
        directorio = d->directory().absolutePath();
        titulo = d->windowTitle();
        abrir = d->acceptMode() == QFileDialog::AcceptOpen &&
                d->fileMode() == QFileDialog::ExistingFile;
        // As a user types the name into the dialog's name field.
        auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nombre, nullptr);
        nombre->setText("Proyecto.CTE");
        QMetaObject::invokeMethod(d, "accept");
    });
    // FileDialog returns true and fills r.files with the accepted file's path.
    ASSERT_TRUE(qt.FileDialog(r));
    EXPECT_EQ(filtros, (QStringList{"*.CTE (*.[cC][tT][eE])", "Todos (*.*)"}));
    // absolutePath has no trailing slash, while Ruta() ends in one, so a slash is appended before
    // comparing.
    EXPECT_EQ(directorio.toStdString() + "/", NativePath(carpeta.Ruta()));
    EXPECT_EQ(titulo, QStringLiteral("Buscar proyecto"));
    EXPECT_TRUE(abrir);
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0], existente);
    // filterIndex stays 1 because the first filter was never changed in the dialog.
    EXPECT_EQ(r.filterIndex, 1);
}

// Qt's own dialogs speak Spanish once the programs' start has loaded Qt's translations: the
// labels and buttons of the open, save and picture dialogs, captured for a person to look at.
TEST(GanchosQt, LosDialogosDeFicherosEnEspanol) {
    EnsureQtApplication();
    // The translations must be installed before the first dialog is built; if they cannot be, the
    // test ends here.
    ASSERT_TRUE(InstallQtSpanishTranslations());
    QtModalHooks qt;
    Seguridad seguridad;
    CarpetaTemporal carpeta;
    // 1536 bytes is 1.5 KiB, which the size column shows as "1,50 KiB" with a decimal comma.
    const AnsiString base = carpeta.Fichero("Base de ejemplo.bdc", std::string(1536, 'x'));
    {
        QFile f(QString::fromStdString(NativePath(base)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // A fixed modification time gives the date column a known text.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7)),
                                  QFileDevice::FileModificationTime));
    }
    // The subfolder puts a folder row in the list, whose type is checked as "Carpeta".
    carpeta.Fichero("Imágenes/ladrillo.png", "");
    const struct {
        FileDialogRequest::Kind tipo;
        const char* titulo;
        const char* filtro;
        const char* captura;
        const char* boton; // el que acepta
    } casos[] = {
        {FileDialogRequest::Kind::Open, "", "Ficheros BDC (*.bdc)|*.bdc", "dialogo_abrir", "Abrir"},
        {FileDialogRequest::Kind::Save, "Guardar como", "PDF|*.PDF", "dialogo_guardar", "Guardar"},
        {FileDialogRequest::Kind::OpenPicture, "", "Imágenes|*.png;*.jpg", "dialogo_imagen",
         "Abrir"},
    };
    // Each dialog kind is opened, inspected, captured and rejected.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.captura);
        FileDialogRequest r;
        r.kind = c.tipo;
        r.title = c.titulo;
        r.filter = c.filtro;
        r.initialDir = carpeta.Ruta();
        std::map<std::string, std::string> textos;
        std::vector<std::string> botones;
        CuandoAparezca<QFileDialog>([&](QFileDialog* d) {
            // The folder is listed by a thread of its own: the capture waits for it.
            auto* modelo = d->findChild<QFileSystemModel*>();
            QElapsedTimer espera;
            espera.start();
            // The loop waits up to 3 s, processing events in 50 ms slices, until the folder has
            // rows. If no model is found, it does not wait at all.
            while (modelo && modelo->rowCount(modelo->index(d->directory().absolutePath())) == 0 &&
                   espera.elapsed() < 3000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // The size and date of a file as the list shows them, in Spanish whatever the
            // system's language, and every column as wide as what it shows.
            auto* lista = d->findChild<QTreeView*>("treeView");
            ASSERT_NE(lista, nullptr);
            QCoreApplication::processEvents();
            QAbstractItemModel* filas = lista->model();
            QHeaderView* cabecera = lista->header();
            bool visto = false;
            // Every column after the name must be wider than the advance of its text in each row,
            // so no cell is cut short.
            for (int f = 0; f < filas->rowCount(lista->rootIndex()); ++f) {
                const QModelIndex fila = filas->index(f, 0, lista->rootIndex());
                if (fila.data().toString() == QStringLiteral("Base de ejemplo.bdc")) {
                    visto = true;
                    EXPECT_EQ(fila.siblingAtColumn(1).data().toString().toStdString(), "1,50 KiB");
                    EXPECT_EQ(fila.siblingAtColumn(3).data().toString().toStdString(),
                              "05/03/2026 9:07");
                }
                for (int col = 1; col < cabecera->count(); ++col) {
                    const QString texto = fila.siblingAtColumn(col).data().toString();
                    EXPECT_GT(cabecera->sectionSize(col),
                              lista->fontMetrics().horizontalAdvance(texto))
                        << texto.toStdString();
                }
            }
            // Only the open dialog's filter lists the database.
            EXPECT_EQ(visto, c.tipo == FileDialogRequest::Kind::Open);
            // The dialog must be at least 780 wide, and its name column at least 200.
            EXPECT_GE(d->width(), 780);
            EXPECT_GE(cabecera->sectionSize(0), 200);
            for (const char* nombre : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (auto* l = d->findChild<QLabel*>(nombre))
                    textos[nombre] = FromQString(l->text()).str();
            if (auto* caja = d->findChild<QDialogButtonBox*>("buttonBox"))
                for (QAbstractButton* b : caja->buttons())
                    botones.push_back(FromQString(b->text()).str());
            textos["titulo"] = FromQString(d->windowTitle()).str();
            // The model's type for "Imágenes" is the folder type text the list would show.
            if (modelo)
                textos["carpeta"] =
                    FromQString(modelo->type(modelo->index(
                                    d->directory().absoluteFilePath(ToQString("Imágenes")))))
                        .str();
            // The capture is saved as <captura>.png in CaptureFolder(). mkpath creates the folder
            // first, because saving does not create missing folders.
            const QString png = QString::fromStdString(NativePath(CaptureFolder())) +
                                QStringLiteral("/") + QString::fromLatin1(c.captura) +
                                QStringLiteral(".png");
            QDir().mkpath(QFileInfo(png).absolutePath());
            EXPECT_TRUE(d->grab().save(png));
            // Rejecting makes FileDialog return false, which the check after it expects.
            d->reject();
        });
        EXPECT_FALSE(qt.FileDialog(r));
        // An empty title falls back to "Abrir" for both open kinds. A label that is not found
        // leaves its key out of the map, and the comparison fails.
        EXPECT_EQ(textos,
                  (std::map<std::string, std::string>{{"lookInLabel", "Ver en:"},
                                                      {"fileNameLabel", "&Nombre de fichero:"},
                                                      {"fileTypeLabel", "Ficheros de tipo:"},
                                                      {"titulo", *c.titulo ? c.titulo : "Abrir"},
                                                      {"carpeta", "Carpeta"}}));
        std::sort(botones.begin(), botones.end());
        // The accepting button carries a & mnemonic, while Cancelar has none.
        EXPECT_EQ(botones, (std::vector<std::string>{std::string("&") + c.boton, "Cancelar"}));
    }
}

} // namespace
