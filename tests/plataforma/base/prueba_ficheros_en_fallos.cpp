// Files under faults: a pipe, a socket or a device is neither read (which would wait for
// ever) nor replaced; settings written by two programs at once all stay, one that cannot be
// read is never replaced; a save killed at any moment leaves the old file or the new one whole,
// and what killed saves left beside it goes with the next save.

#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/base/ini_file.h"
#include "plataforma/base/reg_ini_file.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/semillas.h"
#include "tests/comun/tuberia_prueba.h"
#include "tests/comun/variable_entorno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Nativa(const AnsiString& ruta) {
    return ruta.str();
}

std::string Bytes(const AnsiString& ruta) {
    std::string texto;
    EXPECT_TRUE(ReadWholeFile(ruta, texto)) << ruta.c_str();
    return texto;
}

std::set<std::string> Nombres(const AnsiString& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(Nativa(carpeta)))
        nombres.insert(e.path().filename().string());
    return nombres;
}

AnsiString Tuberia(const CarpetaTemporal& carpeta, const char* nombre) {
    const AnsiString ruta = carpeta.Ruta() + nombre;
    EXPECT_TRUE(CrearTuberia(ruta.str())) << std::strerror(errno);
    return ruta;
}

// What UpdateFile raises; "" when it writes.
std::string FalloAlEscribir(TIniFile& ini) {
    try {
        ini.UpdateFile();
    } catch (const EIniFileException& e) {
        return e.Message.str();
    }
    return std::string();
}

// The number of a process that has ended.
pid_t ProcesoTerminado() {
    const pid_t hijo = fork();
    if (hijo == 0) _exit(0);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return hijo;
}

// A pipe nothing writes to, named directly or through a link with an awkward name, and a
// device, named directly or through a link: every reader refuses it at once.
TEST(FicherosEnFallos, UnaTuberiaSinEscritorOUnDispositivoNoBloqueanNingunLector) {
    CarpetaTemporal carpeta;
    const AnsiString tubo = Tuberia(carpeta, "tubo.ini");
    ASSERT_EQ(::symlink("tubo.ini", (carpeta.Ruta() + "-enlace 'tubo'.ini").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", (carpeta.Ruta() + "cero.ini").c_str()), 0);
    struct Lector {
        const char* nombre;
        std::function<bool(const AnsiString&)> leer; // true when it read something
    };
    const Lector lectores[] = {
        {"ReadWholeFile",
         [](const AnsiString& ruta) {
             std::string t;
             return ReadWholeFile(ruta, t);
         }},
        {"ReadFileBeingReplaced",
         [](const AnsiString& ruta) {
             std::string t;
             return ReadFileBeingReplaced(ruta, t);
         }},
        {"FileReader", [](const AnsiString& ruta) { return FileReader(ruta).IsOpen(); }},
        {"TIniFile", [](const AnsiString& ruta) { return TIniFile(ruta).SectionExists("A"); }},
    };
    for (const AnsiString& ruta : {tubo, carpeta.Ruta() + "-enlace 'tubo'.ini",
                                   AnsiString("/dev/null"), carpeta.Ruta() + "cero.ini"}) {
        for (const Lector& l : lectores) {
            SCOPED_TRACE(std::string(l.nombre) + " " + ruta.str());
            bool leido = true;
            EXPECT_TRUE(NoEsperaLaTuberia(tubo.str(), [&] { leido = l.leer(ruta); }));
            EXPECT_FALSE(leido);
        }
    }
    EXPECT_TRUE(EsTuberia(tubo.str()));
}

// A save to a pipe (a reader waiting on it or not, named directly or through a link), a socket,
// a folder or a device is refused with the reason, and what was there stays; so is a settings
// write, with the same reason.
TEST(FicherosEnFallos, UnaTuberiaUnSocketOUnaCarpetaNoSeReemplazan) {
    CarpetaTemporal carpeta;
    const AnsiString tubo = Tuberia(carpeta, "tubo.bdc");
    ASSERT_EQ(::symlink("tubo.bdc", (carpeta.Ruta() + "enlace.bdc").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", (carpeta.Ruta() + "cero.bdc").c_str()), 0);
    const AnsiString socket = carpeta.Ruta() + "socket.bdc";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    std::strncpy(direccion.sun_path, socket.c_str(), sizeof direccion.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
    fs::create_directory(Nativa(carpeta.Ruta() + "carpeta.bdc"));
    // A reader waiting on the pipe: a direct open to write into it would succeed.
    const int lector = ::open(tubo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);

    struct Caso {
        const char* nombre;
        bool atomico;
        const char* razon;
    } casos[] = {
        {"tubo.bdc", true, "es una tubería"},    {"tubo.bdc", false, "es una tubería"},
        {"enlace.bdc", true, "es una tubería"},  {"socket.bdc", true, "es un socket"},
        {"carpeta.bdc", true, "es una carpeta"}, {"cero.bdc", true, "es un dispositivo"},
    };
    const std::set<std::string> antes = Nombres(carpeta.Ruta());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (c.atomico ? " atómico" : " directo"));
        FileWriter w;
        const bool abierto = w.Open(carpeta.Ruta() + c.nombre, FileWriter::Mode::Text, c.atomico);
        if (abierto) {
            w.Puts("datos");
            w.Commit();
        }
        EXPECT_FALSE(abierto);
        EXPECT_NE(w.ErrorText().str().find(c.razon), std::string::npos) << w.ErrorText().str();
        EXPECT_NE(w.ErrorText().str().find(c.nombre), std::string::npos) << w.ErrorText().str();
        EXPECT_EQ(Nombres(carpeta.Ruta()), antes);
        EXPECT_TRUE(EsTuberia(tubo.str()));
    }
    char nada[8];
    EXPECT_LE(::read(lector, nada, sizeof nada), 0); // the reader got nothing
    ::close(lector);

    for (const Caso& c : casos) {
        if (!c.atomico) continue;
        SCOPED_TRACE(std::string("ajustes en ") + c.nombre);
        TIniFile ini(carpeta.Ruta() + c.nombre);
        ini.WriteString("S", "y", "2");
        const std::string fallo = FalloAlEscribir(ini);
        EXPECT_NE(fallo.find(std::string("no es un fichero normal: ") + c.razon), std::string::npos)
            << fallo;
        EXPECT_NE(fallo.find(c.nombre), std::string::npos) << fallo;
        EXPECT_EQ(Nombres(carpeta.Ruta()), antes);
    }
    EXPECT_TRUE(EsTuberia(tubo.str()));
    ::close(s);
}

// A settings file that is there and cannot be read is not taken for an empty one: written, it
// would hold only the keys written here.
TEST(FicherosEnFallos, SinPrivilegiosUnAjusteIlegibleNoSeReemplaza) {
    if (geteuid() == 0) GTEST_SKIP() << "como root los permisos no impiden leer";
    CarpetaTemporal carpeta;
    const std::string texto = "[Otra]\r\nclave=valor\r\n[S]\r\nx=1\r\n";
    const AnsiString ruta = carpeta.Fichero("ajustes.ini", texto);
    ASSERT_EQ(::chmod(ruta.c_str(), 0200), 0);
    TIniFile ini(ruta);
    ini.WriteString("S", "y", "2");
    const std::string fallo = FalloAlEscribir(ini);
    EXPECT_NE(fallo.find(ruta.str()), std::string::npos) << fallo;
    EXPECT_NE(fallo.find("no se puede leer"), std::string::npos) << fallo;
    ASSERT_EQ(::chmod(ruta.c_str(), 0600), 0);
    EXPECT_EQ(Bytes(ruta), texto);
    // Once it can be read, the change pending joins what it holds.
    ini.UpdateFile();
    EXPECT_EQ(Bytes(ruta), "[Otra]\r\nclave=valor\r\n[S]\r\nx=1\r\ny=2\r\n");
}

// Two programs started together, each running `escribir` with its own name ("Uno", "Dos");
// both must end well.
void DosProgramasALaVez(const std::function<void(const char*)>& escribir) {
    int salida[2];
    ASSERT_EQ(::pipe(salida), 0);
    std::vector<pid_t> hijos;
    for (const char* programa : {"Uno", "Dos"}) {
        const pid_t hijo = fork();
        if (hijo == 0) {
            char marca;
            (void)::read(salida[0], &marca, 1); // both start together
            try {
                escribir(programa);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        hijos.push_back(hijo);
    }
    ASSERT_EQ(::write(salida[1], "xx", 2), 2);
    for (pid_t hijo : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }
    ::close(salida[0]);
    ::close(salida[1]);
}

constexpr int kClavesPorPrograma = 60;

// Each program writes its keys into the file, one key per write.
void EscribirClaves(const AnsiString& ruta, const char* programa) {
    for (int i = 0; i < kClavesPorPrograma; ++i) {
        TIniFile ini(ruta);
        ini.WriteString(programa, "Ancho" + std::to_string(i), std::to_string(i));
        ini.UpdateFile();
    }
}

// The keys of both programs missing from the file, under the sections `seccion` names.
int ClavesPerdidas(
    const AnsiString& ruta, const std::function<AnsiString(const char*)>& seccion =
                                [](const char* p) { return AnsiString(p); }) {
    TIniFile leido(ruta);
    int perdidas = 0;
    for (const char* programa : {"Uno", "Dos"})
        for (int i = 0; i < kClavesPorPrograma; ++i)
            if (leido.ReadString(seccion(programa), "Ancho" + std::to_string(i), "") !=
                AnsiString(std::to_string(i)))
                ++perdidas;
    return perdidas;
}

// Everything under the folder, links not followed.
std::set<std::string> Arbol(const AnsiString& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(Nativa(carpeta)))
        nombres.insert(e.path().lexically_relative(Nativa(carpeta)).string());
    return nombres;
}

// Two programs each write keys of their own into one file, writing it after each key: none is
// lost, however each names the file (through a link in another folder, its folder in another
// case). The same for the per-user store, each program on its own key. Nothing is left beside
// the file and the link stays a link.
TEST(FicherosEnFallos, DosProgramasEscribiendoAjustesNoPierdenClaves) {
    struct Caso {
        const char* nombre;
        const char* uno; // how each program names the file
        const char* dos;
        bool registro;
    } casos[] = {
        {"fichero INI", "Datos/ajustes.ini", "Datos/ajustes.ini", false},
        {"almacén del usuario", "Datos/ajustes.ini", "Datos/ajustes.ini", true},
        {"por un enlace y por su nombre", "otra/enlace.ini", "Datos/ajustes.ini", false},
        {"con la carpeta en otra caja", "datos/ajustes.ini", "Datos/ajustes.ini", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaTemporal carpeta;
        fs::create_directory(Nativa(carpeta.Ruta() + "Datos"));
        fs::create_directory(Nativa(carpeta.Ruta() + "otra"));
        ASSERT_EQ(::symlink("../Datos/ajustes.ini", (carpeta.Ruta() + "otra/enlace.ini").c_str()),
                  0);
        const AnsiString ruta = carpeta.Ruta() + "Datos/ajustes.ini";
        VariableEntorno almacen("QUENBAR_REGISTRO_USUARIO", ruta.c_str());
        DosProgramasALaVez([&](const char* programa) {
            if (!c.registro) {
                EscribirClaves(carpeta.Ruta() + (programa == std::string("Uno") ? c.uno : c.dos),
                               programa);
                return;
            }
            for (int i = 0; i < kClavesPorPrograma; ++i) {
                TRegIniFile r(AnsiString("Software\\Quenbar\\") + programa);
                r.WriteString("Columnas", "Ancho" + std::to_string(i), std::to_string(i));
                r.UpdateFile();
            }
        });
        EXPECT_EQ(ClavesPerdidas(ruta,
                                 [&](const char* programa) {
                                     return c.registro ? AnsiString("HKEY_CURRENT_USER\\Software\\"
                                                                    "Quenbar\\") +
                                                             programa + "\\Columnas"
                                                       : AnsiString(programa);
                                 }),
                  0);
        EXPECT_EQ(Arbol(carpeta.Ruta()),
                  (std::set<std::string>{"Datos", "Datos/ajustes.ini", "otra", "otra/enlace.ini"}));
        EXPECT_TRUE(fs::is_symlink(Nativa(carpeta.Ruta() + "otra/enlace.ini")));
    }
}

// As a user who may write in the settings folder but not list it, writes still take turns.
TEST(FicherosEnFallos, SinPrivilegiosAjustesEnUnaCarpetaSinLecturaNoPierdenClaves) {
    if (geteuid() == 0) GTEST_SKIP() << "como root los permisos no impiden nada";
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Fichero("ajustes/a.ini", "[S]\r\nx=1\r\n");
    ASSERT_EQ(::chmod((carpeta.Ruta() + "ajustes").c_str(), 0300), 0);
    DosProgramasALaVez([&](const char* programa) { EscribirClaves(ruta, programa); });
    ASSERT_EQ(::chmod((carpeta.Ruta() + "ajustes").c_str(), 0700), 0);
    EXPECT_EQ(ClavesPerdidas(ruta), 0);
    EXPECT_EQ(Nombres(carpeta.Ruta() + "ajustes"), std::set<std::string>{"a.ini"});
}

// As a user who may not write in the settings folder: the write fails naming the file and
// saying why, and the file stays.
TEST(FicherosEnFallos, SinPrivilegiosAjustesEnUnaCarpetaDeSoloLecturaFallan) {
    if (geteuid() == 0) GTEST_SKIP() << "como root los permisos no impiden nada";
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Fichero("ajustes/a.ini", "[S]\r\nx=1\r\n");
    ASSERT_EQ(::chmod((carpeta.Ruta() + "ajustes").c_str(), 0500), 0);
    TIniFile ini(ruta);
    ini.WriteString("S", "y", "2");
    const std::string fallo = FalloAlEscribir(ini);
    ASSERT_EQ(::chmod((carpeta.Ruta() + "ajustes").c_str(), 0700), 0);
    EXPECT_NE(fallo.find(ruta.str()), std::string::npos) << fallo;
    EXPECT_NE(fallo.find("permiso denegado"), std::string::npos) << fallo;
    EXPECT_EQ(Bytes(ruta), "[S]\r\nx=1\r\n");
}

// Another program's turn on a settings file (the lock file beside it, as every write takes
// it), held until the descriptor is closed.
int TurnoDeOtroPrograma(const AnsiString& carpeta, const char* nombre) {
    const int cerrojo =
        ::open((carpeta + "." + nombre + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(cerrojo, 0) << std::strerror(errno);
    EXPECT_EQ(::flock(cerrojo, LOCK_EX), 0);
    return cerrojo;
}

// A write that cannot take its turn (another program keeps it) fails naming the file, and goes
// out once the turn comes; named through a link in another folder, it waits for the turn of
// the file the link names.
TEST(FicherosEnFallos, UnAjusteQueNoConsigueSuTurnoFallaNombrandoElFichero) {
    for (const char* nombre : {"ajustes.ini", "otra/enlace.ini"}) {
        SCOPED_TRACE(nombre);
        CarpetaTemporal carpeta;
        const AnsiString real = carpeta.Fichero("ajustes.ini", "[S]\r\nx=1\r\n");
        fs::create_directory(Nativa(carpeta.Ruta() + "otra"));
        ASSERT_EQ(::symlink(real.c_str(), (carpeta.Ruta() + "otra/enlace.ini").c_str()), 0);
        const int cerrojo = TurnoDeOtroPrograma(carpeta.Ruta(), "ajustes.ini");
        TIniFile ini(carpeta.Ruta() + nombre);
        ini.WriteString("S", "y", "2");
        const std::string fallo = FalloAlEscribir(ini);
        EXPECT_NE(fallo.find(nombre), std::string::npos) << fallo;
        EXPECT_EQ(Bytes(real), "[S]\r\nx=1\r\n");
        ::close(cerrojo);
        ini.UpdateFile();
        EXPECT_EQ(Bytes(real), "[S]\r\nx=1\r\ny=2\r\n");
        // The turn leaves nothing behind.
        EXPECT_EQ(Nombres(carpeta.Ruta()), (std::set<std::string>{"ajustes.ini", "otra"}));
    }
}

// While the program that keeps the turn goes on writing the file, the write here waits past
// the two seconds, then goes out on top of what the other wrote.
TEST(FicherosEnFallos, UnAjusteEsperaMientrasQuienTieneElTurnoSigueEscribiendo) {
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Fichero("ajustes.ini", "[S]\r\nx=0\r\n");
    const int cerrojo = TurnoDeOtroPrograma(carpeta.Ruta(), "ajustes.ini");
    std::thread otro([&] {
        for (int i = 1; i <= 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            FileWriter w;
            if (!w.Open(ruta)) continue;
            w.Puts("[S]\nx=" + std::to_string(i) + "\n");
            w.Commit();
        }
        ::close(cerrojo);
    });
    TIniFile ini(ruta);
    ini.WriteString("S", "y", "2");
    EXPECT_EQ(FalloAlEscribir(ini), "");
    otro.join();
    EXPECT_EQ(Bytes(ruta), "[S]\r\nx=8\r\ny=2\r\n");
}

// A settings file present only as "AJUSTES.INI": read as "ajustes.ini" it is found, but the
// write to "ajustes.ini" reads again exactly the file it replaces (none yet), so the new file
// holds only what was written here and "AJUSTES.INI" stays as it was.
TEST(FicherosEnFallos, UnAjusteSeReleeConElNombreQueSeEscribe) {
    CarpetaTemporal carpeta;
    const std::string ajeno = "[Ajena]\r\nclave=valor\r\n";
    const AnsiString mayusculas = carpeta.Fichero("AJUSTES.INI", ajeno);
    const AnsiString ruta = carpeta.Ruta() + "ajustes.ini";
    TIniFile ini(ruta);
    EXPECT_EQ(ini.ReadString("Ajena", "clave", ""), AnsiString("valor"));
    ini.WriteString("S", "y", "2");
    EXPECT_EQ(FalloAlEscribir(ini), "");
    EXPECT_EQ(Bytes(ruta), "[S]\r\ny=2\r\n");
    EXPECT_EQ(Bytes(mayusculas), ajeno);
    // From then on the file written is the one read.
    EXPECT_FALSE(ini.SectionExists("Ajena"));
    EXPECT_EQ(TIniFile(ruta).ReadString("S", "y", ""), AnsiString("2"));
}

// A settings file named by a link that names a file in a missing folder: the write fails
// naming the file and saying why, and the link stays.
TEST(FicherosEnFallos, UnAjusteEnUnEnlaceRotoAUnaCarpetaQueFaltaFalla) {
    CarpetaTemporal carpeta;
    const AnsiString enlace = carpeta.Ruta() + "ajustes.ini";
    ASSERT_EQ(::symlink("falta/real.ini", enlace.c_str()), 0);
    TIniFile ini(enlace);
    ini.WriteString("S", "y", "2");
    const std::string fallo = FalloAlEscribir(ini);
    EXPECT_NE(fallo.find(enlace.str()), std::string::npos) << fallo;
    EXPECT_NE(fallo.find("no existe"), std::string::npos) << fallo;
    EXPECT_TRUE(fs::is_symlink(Nativa(enlace)));
    EXPECT_EQ(Nombres(carpeta.Ruta()), std::set<std::string>{"ajustes.ini"});
}

// A save killed after its temporary file got its name and before the rename leaves that file;
// the next save to the same target removes it, whatever kind of temporary file it uses itself.
// What is not its own stays: another target's orphans, a running process's file, names that
// only look like one; for a name longer than the 200 bytes temporary names keep of it too.
TEST(FicherosEnFallos, ElSiguienteGuardadoQuitaElTemporalDeUnoMatado) {
    const std::string muerto = std::to_string(ProcesoTerminado());
    const std::string vivo = std::to_string(::getppid());
    for (const std::string& nombre : {std::string("bd.bdc"), std::string(200, 'n') + "A.txt"}) {
        const std::string corto = nombre.substr(0, 200);
        const std::set<std::string> ajenos = {
            "." + corto.substr(0, corto.size() - 1) + "B." + muerto + ".0.tmp",
            "." + nombre + ".bak." + muerto + ".0.tmp",
            "." + corto + "." + vivo + ".1.tmp",
            "-." + corto + "." + muerto + ".1.tmp",
        };
        for (const bool nombrados : {false, true}) {
            SCOPED_TRACE(std::to_string(nombre.size()) +
                         (nombrados ? " temporales con nombre" : " temporales sin nombre"));
            CarpetaTemporal carpeta;
            const AnsiString ruta = carpeta.Fichero(nombre.c_str(), "viejo");
            const std::string huerfano = "." + corto + "." + muerto + ".0.tmp";
            carpeta.Fichero(huerfano.c_str(), "nuevo entero");
            for (const std::string& ajeno : ajenos)
                carpeta.Fichero(ajeno.c_str(), "de otro");
            FileWriter::UseNamedTemporariesForTests(nombrados);
            FileWriter w;
            ASSERT_TRUE(w.Open(ruta));
            w.Puts("otro");
            EXPECT_TRUE(w.Commit()) << w.ErrorText().str();
            FileWriter::UseNamedTemporariesForTests(false);
            std::set<std::string> quedan = ajenos;
            quedan.insert(nombre);
            EXPECT_EQ(Nombres(carpeta.Ruta()), quedan);
            EXPECT_EQ(Bytes(ruta), "otro");
        }
    }
}

// Names a shell or a careless parser would trip on (255 bytes, a leading dash, quotes, a
// blank): saved and saved again, with either kind of temporary file, nothing left beside them.
TEST(FicherosEnFallos, NombresDificilesSeGuardanDosVeces) {
    CarpetaTemporal carpeta;
    for (const std::string& nombre :
         {std::string(255, 'x'), std::string("-r \"a\" 'b' .txt"), std::string(" ")}) {
        SCOPED_TRACE(nombre.size());
        const AnsiString ruta = carpeta.Ruta() + nombre.c_str();
        for (const bool nombrados : {false, true}) {
            FileWriter::UseNamedTemporariesForTests(nombrados);
            FileWriter w;
            EXPECT_TRUE(w.Open(ruta)) << w.ErrorText().str();
            w.Puts(nombrados ? "segundo" : "primero");
            EXPECT_TRUE(w.Commit()) << w.ErrorText().str();
        }
        FileWriter::UseNamedTemporariesForTests(false);
        EXPECT_EQ(Bytes(ruta), "segundo");
        EXPECT_EQ(Nombres(carpeta.Ruta()), std::set<std::string>{nombre});
        fs::remove(Nativa(ruta));
    }
}

// A child saves one version after another; each is killed at a random moment. What is left is
// the old file or one version whole, and after the next save nothing else is beside it.
TEST(FicherosEnFallos, UnGuardadoMatadoEnCualquierMomentoDejaUnFicheroEntero) {
    constexpr size_t kTamano = 256 * 1024;
    const unsigned matanzas = SemillasDePrueba(24);
    CarpetaTemporal carpeta;
    const AnsiString ruta = carpeta.Fichero("bd.bdc", "viejo");
    std::mt19937 azar(20261212);
    for (unsigned k = 0; k < matanzas; ++k) {
        const bool nombrados = k % 3 == 2;
        const pid_t hijo = fork();
        if (hijo == 0) {
            FileWriter::UseNamedTemporariesForTests(nombrados);
            for (unsigned v = 0;; ++v) {
                FileWriter w;
                if (!w.Open(ruta, FileWriter::Mode::Binary)) _exit(1);
                const std::string version(kTamano, static_cast<char>('a' + v % 26));
                w.Write(version.data(), version.size());
                if (!w.Commit()) _exit(2);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(azar() % 20000));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado)) << "matanza " << k << ": " << estado;
        const std::string queda = Bytes(ruta);
        const bool entero =
            queda == "viejo" ||
            (queda.size() == kTamano && queda.find_first_not_of(queda[0]) == std::string::npos);
        EXPECT_TRUE(entero) << "matanza " << k << ": " << queda.size() << " bytes";
        FileWriter w;
        ASSERT_TRUE(w.Open(ruta, FileWriter::Mode::Binary));
        w.Puts("viejo");
        ASSERT_TRUE(w.Commit()) << w.ErrorText().str();
        EXPECT_EQ(Nombres(carpeta.Ruta()), std::set<std::string>{"bd.bdc"}) << "matanza " << k;
    }
}

} // namespace
