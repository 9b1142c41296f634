// La carga de una base ante lo que no es un fichero normal (una tubería no se lee ni se toma
// por un fichero que no existe) y ante un nombre que solo difiere en mayúsculas de otro
// fichero (la librería que se va a sustituir se lee con su nombre exacto).

#include "comunes/GestorBD.h"
#include "comunes/ObjetoBase.h"
#include "comunes/bdMateriales.h"
#include "tests/comun/tuberia_prueba.h"
#include "tests/comunes/gestorbd_prueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FicherosEspecialesBD = PruebaGestor;

int Materiales(const GestorBD& g) {
    return g.Materiales()->NumeroHijos();
}

// Una tubería a la que nadie escribe no deja la carga esperando ni pasa por una base vacía
// (que un Guardar después pondría en su lugar): la carga falla, como con un fichero ilegible.
TEST_F(FicherosEspecialesBD, UnaTuberiaNoSeCargaNiSeEspera) {
    const AnsiString tubo = carpeta.Ruta() + "tubo.bdc";
    ASSERT_TRUE(CrearTuberia(tubo.str()));
    for (const bool exacto : {false, true}) {
        GestorBD gestor("Base", LISTA_PROGRAMA);
        bool cargada = true;
        EXPECT_TRUE(
            NoEsperaLaTuberia(tubo.str(), [&] { cargada = gestor.Cargar(tubo, false, exacto); }));
        EXPECT_FALSE(cargada) << exacto;
        EXPECT_TRUE(EsTuberia(tubo.str()));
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
