// La carga de una base ante lo que no es un fichero normal (una tubería no se lee ni se toma
// por un fichero que no existe) y ante un nombre que solo difiere en mayúsculas de otro
// fichero (la librería que se va a sustituir se lee con su nombre exacto).

#include "comunes/GestorBD.h"
#include "comunes/ObjetoBase.h"
#include "comunes/bdMateriales.h"
#include "tests/comun/tuberia_prueba.h"
#include "tests/comunes/gestorbd_prueba.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

using FicherosEspecialesBD = PruebaGestor;

int Materiales(const GestorBD& g) {
    return g.Materiales()->NumeroHijos();
}

// Una tubería a la que nadie escribe, o un dispositivo tras un enlace, no deja la carga
// esperando ni pasa por una base vacía (que un Guardar después pondría en su lugar): la carga
// falla, como con un fichero ilegible. Un enlace roto es una base aún no creada (vacía). Una
// tubería "LIBRERIA.BDC" junto a la "libreria.bdc" que se va a escribir no se lee con el
// nombre exacto, y buscada sin mirar mayúsculas se rechaza.
TEST_F(FicherosEspecialesBD, UnaTuberiaOUnDispositivoNoSeCarganNiSeEsperan) {
    const AnsiString tubo = carpeta.Ruta() + "tubo.bdc";
    ASSERT_TRUE(CrearTuberia(tubo.str()));
    const AnsiString mayusculas = carpeta.Ruta() + "LIBRERIA.BDC";
    ASSERT_TRUE(CrearTuberia(mayusculas.str()));
    const AnsiString cero = carpeta.Ruta() + "cero.bdc";
    ASSERT_EQ(::symlink("/dev/zero", cero.c_str()), 0);
    const AnsiString roto = carpeta.Ruta() + "roto.bdc";
    ASSERT_EQ(::symlink("no-esta.bdc", roto.c_str()), 0);
    const AnsiString libreria = carpeta.Ruta() + "libreria.bdc";
    struct Caso {
        AnsiString ruta;
        bool exacto, cargada;
    } casos[] = {
        {tubo, false, false}, {tubo, true, false}, {cero, false, false},   {cero, true, false},
        {roto, false, true},  {roto, true, true},  {libreria, true, true}, {libreria, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta.str() + (c.exacto ? " exacto" : ""));
        GestorBD gestor("Base", LISTA_USUARIO);
        bool cargada = !c.cargada;
        // La tubería a la que puede llegar el nombre.
        const AnsiString& espera = c.ruta == libreria ? mayusculas : tubo;
        EXPECT_TRUE(NoEsperaLaTuberia(espera.str(),
                                      [&] { cargada = gestor.Cargar(c.ruta, false, c.exacto); }));
        EXPECT_EQ(cargada, c.cargada);
        EXPECT_EQ(Materiales(gestor), 0);
        EXPECT_TRUE(EsTuberia(tubo.str()));
        EXPECT_TRUE(EsTuberia(mayusculas.str()));
    }
}

// "LIBRERIA.BDC" está y se va a escribir "libreria.bdc": leída con el nombre exacto, no hay
// librería que leer; buscada sin mirar mayúsculas (para abrirla o importar de ella), sí.
TEST_F(FicherosEspecialesBD, LaLibreriaQueSeSustituyeSeLeeConSuNombreExacto) {
    Fichero("LIBRERIA.BDC", "\"Ajeno\" = MATERIAL\n CONDUCTIVITY = 0.9\n ..\n");
    const AnsiString destino = carpeta.Ruta() + "libreria.bdc";
    GestorBD exacta("Exacta", LISTA_USUARIO);
    EXPECT_TRUE(exacta.Cargar(destino, false, true));
    EXPECT_EQ(Materiales(exacta), 0);
    GestorBD abierta("Abierta", LISTA_USUARIO);
    EXPECT_TRUE(abierta.Cargar(destino, false));
    ASSERT_EQ(Materiales(abierta), 1);
    EXPECT_EQ(abierta.Materiales()->Hijo(0)->ObtenerNombre(), "Ajeno");
    // Con el nombre exacto presente, es ese el que se lee.
    Fichero("libreria.bdc", "\"Propio\" = MATERIAL\n CONDUCTIVITY = 0.5\n ..\n");
    GestorBD propia("Propia", LISTA_USUARIO);
    EXPECT_TRUE(propia.Cargar(destino, false, true));
    ASSERT_EQ(Materiales(propia), 1);
    EXPECT_EQ(propia.Materiales()->Hijo(0)->ObtenerNombre(), "Propio");
}

} // namespace
