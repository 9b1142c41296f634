// Un modelo entero (plantas, espacios, los cuatro tipos de muro, ventanas, sombras,
// polígonos, líneas y planos): escrito, leído y vuelto a escribir da el mismo fichero.

#include "comunes/FicheroLog.h"
#include "modelo/Edificio.h"
#include "modelo/Espacio.h"
#include "modelo/Paredes.h"
#include "modelo/Sombras.h"
#include "modelo/Ventana.h"
#include "modelo/bdPlanos.h"
#include "modelo/bdPoligonos.h"
#include "tests/comunes/registros_prueba.h"
#include "tests/modelo/bases_prueba.h"
#include "tests/modelo/modelo_completo.h"
#include "tests/modelo/modelo_prueba.h"

#include "plataforma/base/file_writer.h"

namespace {

// The model text has 19 blocks, each closed by "..": 3 polygons, 2 floors, 2 spaces, 7 walls, 2
// windows, one shade, one auxiliary line and one plane. That is the count every read below must
// return. Indentation, trailing blanks and the ACADLAYER list split over two lines vary on
// purpose. The reader has to accept them, and the written form must stay stable afterwards.
const std::string kModelo = LineasCRLF({
    "\"Planta\" = POLYGON",
    "    V1   =( 0, 0 )",
    "    V2   =( 10, 0 )",
    "    V3   =( 10, 8 )",
    "    V4   =( 0, 8 )",
    "    ..",
    "\"Salon\" = POLYGON",
    "    V1   =( 0, 0 )",
    "    V2   =( 5, 0 )",
    "    V3   =( 5, 4 )",
    "    V4   =( 0, 4 )",
    "    ..",
    "\"Frontal\" = POLYGON",
    "    V1   =( 0, 0 )",
    "    V2   =( 2, 0 )",
    "    V3   =( 1, 1.5 )",
    "    ..",
    "\"Baja\" = FLOOR",
    "      POLYGON       =  \"Planta\"",
    "      FLOOR-HEIGHT  = 3",
    "      SPACE-HEIGHT  = 2.7",
    "      ..",
    "    \"Salon\" = SPACE",
    "            POLYGON           = \"Salon\"",
    "            TYPE              = CONDITIONED",
    "            LOCATION          = FLOOR-V1  ",
    "            SPACE-TYPE        = \"#Residencial\"",
    "            SYSTEM-CONDITIONS = \"Residencial_AC\"",
    "            SPACE-CONDITIONS  = \"Residencial_SPC\"",
    "            ..",
    "            \"Fachada sur\" = EXTERIOR-WALL",
    "                  ABSORPTANCE   = 0.4",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = SPACE-V1  ",
    "                      ..",
    "                  \"V1\" = WINDOW",
    "                        X              = 1",
    "                        Y              = 0.9",
    "                        HEIGHT         = 1.2",
    "                        WIDTH          = 1.5",
    "                        GAP            = \"Ventana tipo\"",
    "                        OVERHANG-A     = 0.3",
    "                        ..",
    "                  \"V2\" = WINDOW",
    "                        X              = 3",
    "                        HEIGHT         = 1",
    "                        WIDTH          = 1",
    "                        GAP            = \"Ventana tipo\"",
    "                        COEFF = ( 0.5, 0.6, 0.7, 0.8)",
    "                        POSITION-LAMAS      = EXTERIOR",
    "                        LAMAS-WIDTH         = 0.05",
    "                        ..",
    "            \"Tabique\" = INTERIOR-WALL",
    "                  INT-WALL-TYPE = ADIABATIC  ",
    "                  NEXT-TO       = \"Cocina\"  ",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = SPACE-V2  ",
    "                      ..",
    "            \"Solera\" = UNDERGROUND-WALL",
    "                  Z-GROUND      = 0.5",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = BOTTOM  ",
    "                      ..",
    "            \"Cubierta\" = EXTERIOR-WALL",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = TOP  ",
    "                      ..",
    "            \"Muro Trombe\" = TROMBE-WALL",
    "                  GLASS-TYPE    = \"Vidrio doble\"",
    "                  TYPE-TROMBE   = OUT-IN",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = SPACE-V3  ",
    "                      ..",
    "            \"Hastial\" = EXTERIOR-WALL",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  LOCATION      = SPACE-V4  ",
    "                  POLYGON       = \"Frontal\"",
    "                      ..",
    "\"Alta\" = FLOOR",
    "      Z             =  3",
    "      POLYGON       =  \"Planta\"",
    "      FLOOR-HEIGHT  = 3",
    "      SPACE-HEIGHT  = 2.5",
    "      MULTIPLIER    = 2",
    "      ..",
    "    \"Cocina\" = SPACE",
    "            X                 = 5",
    "            POLYGON           = \"Salon\"",
    "            TYPE              = UNCONDITIONED",
    "            SPACE-TYPE        = \"Residencial\"",
    "            FLOOR-WEIGHT      = 120",
    "            PILLARS-NUMBERS   = 4",
    "            AREA              = 20",
    "            ..",
    "            \"Muro libre\" = EXTERIOR-WALL",
    "                  CONSTRUCTION  = \"Muro tipo\"  ",
    "                  X             = 1",
    "                  Y             = 2",
    "                  AZIMUTH       = 90",
    "                   WIDTH         =  3",
    "                      ..",
    "\"Alero\" = FIXED-SHADE",
    "      X = 1",
    "      HEIGHT = 0.5",
    "      WIDTH = 4",
    "      TILT = 0",
    "    ..",
    "\"Eje\" = AUX-LINE",
    "           TYPE = 1",
    "           X1   = 10",
    "           OWNERF = \"Fachada sur\"",
    "           OWNERS = \"Salon\"",
    "           ..",
    "\"Fondo\" = PLANE",
    "    PLANE_TYPE = DXF",
    "    FILE = \"planta.dxf\"",
    "    UNIT = 0.001",
    "    ACADLAYER = (\"Muros\",",
    "\"Cotas\")",
    "    FIRST = TRUE",
    "      ..",
});

// Calls the shared helper with a callback that writes the whole building to the FileWriter, and
// returns the text it produced.
std::string Escrito(Edificio& edificio) {
    return ::Escrito([&](FileWriter& fichero) { EscribirModelo(fichero, edificio); });
}

using PruebaModeloCompleto = PruebaModelo;

TEST_F(PruebaModeloCompleto, EscritoLeidoYEscritoDaLoMismo) {
    PrepararBasesDelPrograma();
    Edificio original("Edificio");
    // 19 is the number of blocks in kModelo, so each block must be read as one object.
    EXPECT_EQ(LeerModelo(kModelo, original), 19);
    const std::string primera = Escrito(original);
    // Pos returns 0 when the text is absent, so the log must mention "bien" and never "mal". On
    // failure the whole log is printed.
    EXPECT_NE(FicheroLog::Instancia()->Texto().Pos("bien"), 0);
    EXPECT_EQ(FicheroLog::Instancia()->Texto().Pos("mal"), 0)
        << FicheroLog::Instancia()->Texto().c_str();

    // Otra vez desde listas vacías.
    bdPoligonos::Liberar();
    // These lists are freed through their class rather than through an Edificio, so a new Edificio
    // alone would not empty them. Without these calls the second read would meet the first read's
    // polygons, shades and planes.
    Sombras::Liberar();
    bdPlanos::Liberar();
    Edificio copia("Edificio");
    EXPECT_EQ(LeerModelo(primera, copia), 19);
    // The second write is compared with the first write, not with kModelo. After one pass, writing
    // and reading must give back exactly the same text.
    EXPECT_EQ(Escrito(copia), primera);

    // Lo leído está donde debe y con sus vértices.
    auto* salon = dynamic_cast<Espacio*>(copia.BuscarPorNombre("Salon"));
    ASSERT_NE(salon, nullptr);
    // Salon is declared under the Baja floor block, so Baja must own it. Its six children are the
    // six walls listed under it. Muro libre comes after the Cocina space, so it must not be
    // counted here.
    EXPECT_EQ(salon->ObtenerDueno(), copia.BuscarPorNombre("Baja"));
    EXPECT_EQ(salon->NumeroHijos(), 6);
    EXPECT_EQ(salon->Contorno().NumeroPuntos(), 4);
    auto* fachada = dynamic_cast<ParedExterior*>(copia.BuscarPorNombre("Fachada sur"));
    ASSERT_NE(fachada, nullptr);
    // Fachada sur gives no POLYGON, only LOCATION = SPACE-V1, yet it must come back with four
    // vertices. Its two children are windows V1 and V2.
    EXPECT_EQ(fachada->Vertices().NumeroPuntos(), 4);
    EXPECT_EQ(fachada->NumeroHijos(), 2);
    auto* ventana = dynamic_cast<Ventana*>(copia.BuscarPorNombre("V1"));
    ASSERT_NE(ventana, nullptr);
    EXPECT_FALSE(ventana->ColocacionPendiente());
    float sobresale = 0;
    // In V1's block, OVERHANG-A = 0.3 comes after the GAP line. Its value must be found under the
    // key "longOA".
    ventana->ObtenerReal("longOA", sobresale);
    EXPECT_FLOAT_EQ(sobresale, 0.3f) << "lo que va tras el registro del marco se lee";
    EXPECT_NE(dynamic_cast<ParedTrombe*>(copia.BuscarPorNombre("Muro Trombe")), nullptr);
    // Hastial takes its vertices from the triangle "Frontal", so it has 3 of them and not the 4
    // that LOCATION gives the other walls. Muro libre has only X, Y, AZIMUTH and WIDTH, and still
    // ends with 4 vertices.
    EXPECT_EQ(dynamic_cast<Muro*>(copia.BuscarPorNombre("Hastial"))->Vertices().NumeroPuntos(), 3);
    EXPECT_EQ(dynamic_cast<Muro*>(copia.BuscarPorNombre("Muro libre"))->Vertices().NumeroPuntos(),
              4);
}

// The same text is read once with each reading factory, with the shared lists freed in between.
// Both must write identical text. The return values of LeerModelo are not checked here.
TEST_F(PruebaModeloCompleto, LasDosFabricasDanElMismoModelo) {
    PrepararBasesDelPrograma();
    Edificio numerada("Edificio");
    LeerModelo(kModelo, numerada, FabricaLectura::Numerada);
    const std::string primera = Escrito(numerada);
    bdPoligonos::Liberar();
    Sombras::Liberar();
    bdPlanos::Liberar();
    Edificio unica("Edificio");
    LeerModelo(kModelo, unica, FabricaLectura::Unica);
    EXPECT_EQ(Escrito(unica), primera);
}

// Un tipo de muro Trombe que no es ninguno de los cuatro conocidos, leído del fichero o dado
// por su clave, se escribe tal cual: el modelo vuelto a leer lo tiene, con lo demás del muro
// como estaba, y el segundo guardado es el primero byte a byte.
TEST_F(PruebaModeloCompleto, UnTipoTrombeDesconocidoSeGuardaYSeVuelveALeer) {
    PrepararBasesDelPrograma();
    // The line must match kModelo character for character, because find locates it to swap in each
    // case's value.
    const std::string kLinea = "TYPE-TROMBE   = OUT-IN";
    struct Caso {
        const char* que;
        std::string enFichero; // el valor de TYPE-TROMBE en el fichero
        const char* porClave;  // o dado con AsignarPropiedad ("Tipo trombe")
        const char* tipo;      // lo que tiene el muro
    };
    // These are the expected results. A known value such as OUT-OUT is expected to come back as
    // its property name, "FUERA-FUERA". Unknown words and quoted text are expected to pass through
    // unchanged, with the quotes removed. In the last case the quotes, line ends and extra blanks
    // are expected to collapse, so that "a \"b\"\r\n..\r\n  c" becomes "a b .. c".
    const Caso casos[] = {
        {"una palabra suelta", "SIDEWAYS", nullptr, "SIDEWAYS"},
        {"entre comillas, con blancos", "\"Dentro y fuera\"", nullptr, "Dentro y fuera"},
        {"entre comillas, vacío", "\"\"", nullptr, ""},
        {"un tipo conocido", "OUT-OUT", nullptr, "FUERA-FUERA"},
        {"con blancos, por la clave", "OUT-IN", "Doble cámara", "Doble cámara"},
        {"una palabra clave del muro", "OUT-IN", "X", "X"},
        {"otra palabra clave", "OUT-IN", "LOCATION", "LOCATION"},
        {"comillas, fin de línea y blancos", "OUT-IN", "a \"b\"\r\n..\r\n  c", "a b .. c"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        std::string texto = kModelo;
        // Only the value after "TYPE-TROMBE   = " changes. The 19 blocks and the rest of the wall
        // stay as they were.
        texto.replace(texto.find(kLinea), kLinea.size(), "TYPE-TROMBE   = " + caso.enFichero);
        Edificio original("Edificio");
        ASSERT_EQ(LeerModelo(texto, original), 19);
        Muro* trombe = dynamic_cast<Muro*>(original.BuscarPorNombre("Muro Trombe"));
        ASSERT_NE(trombe, nullptr);
        // When porClave is set, it overrides the OUT-IN read from the file before the first write.
        // "X" and "LOCATION" are keywords of the wall block itself. Written as a type, they must
        // not be read back as those keys.
        if (caso.porClave) trombe->AsignarPropiedad("Tipo trombe", caso.porClave);
        AnsiString construccion, origen;
        // Construction and origin are captured before writing. This shows that changing the type
        // leaves the rest of the wall as it was on the reread.
        trombe->ValorPropiedad("Construcción", construccion);
        trombe->ValorPropiedad("Origen", origen);
        const std::string primera = Escrito(original);

        bdPoligonos::Liberar();
        Sombras::Liberar();
        bdPlanos::Liberar();
        Edificio copia("Edificio");
        // The reread must still see 19 blocks. Otherwise the written type value has split or
        // swallowed a block.
        ASSERT_EQ(LeerModelo(primera, copia), 19);
        auto* leido = dynamic_cast<Muro*>(copia.BuscarPorNombre("Muro Trombe"));
        ASSERT_NE(leido, nullptr);
        AnsiString tipo, construccionLeida, origenLeido;
        leido->ValorPropiedad("Tipo trombe", tipo);
        leido->ValorPropiedad("Construcción", construccionLeida);
        leido->ValorPropiedad("Origen", origenLeido);
        EXPECT_EQ(tipo, caso.tipo);
        EXPECT_EQ(construccionLeida, construccion);
        EXPECT_EQ(origenLeido, origen);
        // Pinning the construction to the value in kModelo means the two reads cannot agree on a
        // wrong value.
        EXPECT_EQ(construccion, "Muro tipo");
        // The wall keeps the four vertices that LOCATION = SPACE-V3 gives it.
        EXPECT_EQ(leido->Vertices().NumeroPuntos(), 4);
        EXPECT_EQ(Escrito(copia), primera);
        // Freed again at the end of each case, so that the next case's first read starts from
        // empty lists.
        bdPoligonos::Liberar();
        Sombras::Liberar();
        bdPlanos::Liberar();
    }
}

} // namespace
