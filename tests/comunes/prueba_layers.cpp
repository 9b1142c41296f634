// Layers: el registro "LAYERS" escrito byte a byte y leído de vuelta con los dos separadores
// decimales, su copia invertida, los espesores que faltan o sobran, los materiales que se
// completan en la base compartida, las claves, la forma del programa hermano, el nodo XML,
// la copia y las filas de informe.

#include "comunes/FicheroLog.h"
#include "comunes/Idioma.h"
#include "comunes/Layers.h"
#include "comunes/LeerBDL.h"
#include "comunes/RegistroElementos.h"
#include "comunes/Util.h"
#include "comunes/bdCerramientos.h"
#include "comunes/bdMateriales.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/base/string_list.h"
#include "plataforma/xml/xml_document.h"
#include "plataforma/xml/xml_node.h"
#include "plataforma/xml/xml_node_list.h"
#include "tests/comun/separador_regional.h"
#include "tests/comunes/elementos_prueba.h"
#include "tests/comunes/instalacion_prueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each string of the TStrings, in order, into a std::vector, so that gtest can compare
// whole lists with EXPECT_EQ and print both sides when they differ. An empty list gives an empty
// vector.
std::vector<std::string> Cadenas(const TStrings& lista) {
    std::vector<std::string> cadenas;
    for (int i = 0; i < lista.GetCount(); ++i)
        cadenas.push_back(lista.GetStrings(i).str());
    return cadenas;
}

// Clears the list before adding, so one TStringList can be filled first with the material names
// and then with the thicknesses, as Cerramiento does. Without the Clear, the thicknesses would
// follow the names in the same list.
void Llenar(TStringList& lista, const std::vector<std::string>& cadenas) {
    lista.Clear();
    for (const std::string& cadena : cadenas)
        lista.Add(AnsiString(cadena));
}

// Cambia cada "#" por el separador decimal regional: los espesores se guardan con él.
std::vector<std::string> ConSeparador(std::vector<std::string> textos) {
    // The tables write every decimal point as "#", so one table serves both regional separators.
    // For example, "0#115" becomes "0,115" under ',' and "0.115" under '.'. The vector is taken by
    // value, so the caller's table is left as it was.
    for (std::string& texto : textos)
        for (char& c : texto)
            if (c == '#') c = GetDecimalSeparator();
    return textos;
}

// Las bases compartidas de la lista del programa (materiales y cerramientos) en una
// carpeta de aplicación de prueba, para que el registro del modelo quede en ella.
class PruebaLayers : public InstalacionDePrueba {
protected:
    // The installation fixture goes first, so the model log lives in the test application folder.
    // The cerramientos base is built over the materiales base, so the layers it creates resolve
    // their materials there.
    void SetUp() override {
        InstalacionDePrueba::SetUp();
        RegistrarElementos();
        materiales = bdMateriales::Instancia("programa", LISTA_PROGRAMA);
        cerramientos = bdCerramientos::Instancia("programa", materiales, LISTA_PROGRAMA);
    }
    // Releases in the reverse order of acquisition: the cerramientos base before the materiales
    // base it was built over. catalogo is only set by the test that takes the standard list, so it
    // is released only when it was taken.
    void TearDown() override {
        cerramientos->Liberar();
        materiales->Liberar();
        if (catalogo != nullptr) catalogo->Liberar();
        InstalacionDePrueba::TearDown();
    }

    // Un material de propiedades de la base dada.
    ObjetoBase* Material(bdMateriales* base, const AnsiString& nombre, float espesor,
                         float conductividad, const AnsiString& dumvat = "") {
        // Looks the new child up by the name CrearHijo returns rather than by the requested one.
        // Thickness, conductivity and the optional dumvat text are then set through the same keys
        // the editor uses.
        ObjetoBase* material = base->BuscarPorNombre(base->CrearHijo(nombre, TIPO_MATERIAL));
        material->PonerReal("Espesor", espesor);
        material->PonerReal("Conductividad", conductividad);
        material->AsignarPropiedad("Dumvat", dumvat);
        return material;
    }
    // Creates an ordinary material in materiales with thickness 0.1 and conductivity 0.6, then
    // switches it to the RESISTENCIA typology with the given resistance. The report test relies on
    // that resistance in R = 0.25 / 0.5 + 0.18 + 0.17.
    ObjetoBase* MaterialResistencia(const AnsiString& nombre, float resistencia,
                                    const AnsiString& dumvat = "") {
        ObjetoBase* material = Material(materiales, nombre, 0.1f, 0.6f, dumvat);
        material->AsignarPropiedad("Tipologia", "RESISTENCIA");
        material->PonerReal("Resistencia", resistencia);
        return material;
    }

    // Un cerramiento nuevo de la base, con sus capas.
    Layers* Cerramiento(const AnsiString& nombre, const std::vector<std::string>& nombres,
                        const std::vector<std::string>& espesores) {
        // Binds the layer to the materiales base first. It then sets the names and the thicknesses
        // through the "Materiales" and "Espesores" keys, which are list keys, reusing one
        // TStringList through Llenar.
        auto* cerramiento = dynamic_cast<Layers*>(
            cerramientos->BuscarPorNombre(cerramientos->CrearHijo(nombre, TIPO_CERRAMIENTO)));
        EXPECT_NE(cerramiento, nullptr);
        cerramiento->PonerMateriales(materiales);
        TStringList lista;
        Llenar(lista, nombres);
        cerramiento->PonerLista("Materiales", lista);
        Llenar(lista, espesores);
        cerramiento->PonerLista("Espesores", lista);
        return cerramiento;
    }

    // Lee el registro de ese nombre, como un cargador, en un cerramiento nuevo de la base
    // (bajo un nombre libre) que resuelve sus materiales en "propios".
    Layers* Leido(const std::string& contenido, const AnsiString& nombre,
                  bdMateriales* propios = nullptr) {
        // CrearHijoNumerado gives a free name when one is already taken, so a record can be read
        // next to an element of the same name. Materials are resolved in "propios" only while Leer
        // runs. They are then set back to materiales, so later writes and lookups use the shared
        // base.
        LeerBDL fuente(LeerBDL::EnMemoria{}, contenido);
        auto* cerramiento = dynamic_cast<Layers*>(cerramientos->BuscarPorNombre(
            cerramientos->CrearHijoNumerado(nombre, TIPO_CERRAMIENTO, false)));
        EXPECT_NE(cerramiento, nullptr);
        cerramiento->PonerMateriales(propios != nullptr ? propios : materiales);
        bool encontrado = false;
        // The record is found by its type with a trailing blank ("LAYERS ") and its quoted name,
        // e.g. "\"Muro\"". The test reports the name when it is not found.
        auto registro = LeerBDL::ExtraerObjeto(fuente, "LAYERS ", "\"" + nombre + "\"", encontrado);
        EXPECT_TRUE(encontrado) << nombre.c_str();
        cerramiento->Leer(registro.get());
        cerramiento->PonerMateriales(materiales);
        return cerramiento;
    }

    // ObtenerLista appends to the list it is given, so the list starts empty here and the result
    // is exactly the element's own list.
    static std::vector<std::string> Lista(const ObjetoBase& elemento, const char* clave) {
        TStringList lista;
        elemento.ObtenerLista(clave, lista);
        return Cadenas(lista);
    }

    // Only called with names created earlier through Material, so the lookup finds the material.
    bool Utilizado(const char* nombre) {
        return materiales->BuscarPorNombre(nombre)->EsUtilizado();
    }

    // catalogo stays null unless a test takes the standard list. TearDown checks for that.
    bdMateriales* materiales = nullptr;
    bdCerramientos* cerramientos = nullptr;
    bdMateriales* catalogo = nullptr;
};

// Un cerramiento de fachada: nombres con acentos, comas y blancos.
const std::string kFachada = LineasCRLF({
    "\"Fachada, cámara y yeso\" = LAYERS",
    "    GROUP        = \"Fábricas de ladrillo\"",
    "    NAME_DUMVAT = \"FACH-1 ñ\"",
    "    MATERIAL     = (\"Ladrillo ½ pie\",\"Cámara de aire\",\"Yeso, enlucido\")",
    "    THICKNESS = ( 0.115000, 0.050000, " + Numero14g("0.015") + ")",
    "    LIBRARY       =  NO",
    "    UTIL          =  YES",
    "..",
});

// Both writers give the same bytes for this record. The first two thicknesses use six decimals,
// the last goes through Numero14g, and "Utilizado" set to true becomes UTIL = YES.
TEST_F(PruebaLayers, ElRegistroSeEscribeComoSeGuardaEnLaBase) {
    Material(materiales, "Ladrillo ½ pie", 0.24f, 0.5f);
    Material(materiales, "Yeso, enlucido", 0.02f, 0.3f);
    Layers* fachada = Cerramiento("Fachada, cámara y yeso",
                                  {"Ladrillo ½ pie", "Cámara de aire", "Yeso, enlucido"},
                                  {"0.115", "0.050", "0.015"});
    fachada->AsignarPropiedad("Grupo", "Fábricas de ladrillo");
    fachada->AsignarPropiedad("Dumvat", "FACH-1 ñ");
    fachada->PonerLogico("Utilizado", true);
    EXPECT_EQ(Escrito([&](FileWriter& f) { fachada->Escribir(f); }), kFachada);
    EXPECT_EQ(Escrito([&](FileWriter& f) { fachada->EscribirSinLibreria(f, 1); }), kFachada);
}

TEST_F(PruebaLayers, ElRegistroSeLeeYSeVuelveAEscribirIgual) {
    Material(materiales, "Ladrillo ½ pie", 0.24f, 0.5f);
    // A 150-character name, used as the element name, the dumvat text and a material name, checks
    // that long texts are neither cut nor wrapped.
    const std::string nombreLargo(150, 'M');
    const std::string casos[] = {
        kFachada,
        // Una capa, de librería y sin uso: el único espesor va directo con "%14.7g".
        LineasCRLF({
            "\"Tabique\" = LAYERS",
            "    GROUP        = \"Particiones\"",
            "    NAME_DUMVAT = \"\"",
            "    MATERIAL     = (\"Ladrillo ½ pie\")",
            "    THICKNESS = ( " + Numero14g("0.07") + ")",
            "    LIBRARY       =  YES",
            "    UTIL          =  NO",
            "..",
        }),
        // Un espesor de 0.005 en medio y uno de 0 al final; un nombre muy largo.
        LineasCRLF({
            "\"" + nombreLargo + "\" = LAYERS",
            "    GROUP        = \"Otro\"",
            "    NAME_DUMVAT = \"" + nombreLargo + "\"",
            "    MATERIAL     = (\"A\",\"B\",\"" + nombreLargo + "\")",
            "    THICKNESS = ( 1.250000, 0.005000, " + Numero14g("0") + ")",
            "    LIBRARY       =  NO",
            "    UTIL          =  YES",
            "..",
        }),
    };
    // Every case runs under both separators and must write the very same bytes: the file always
    // carries '.', whatever the regional separator.
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        for (const std::string& caso : casos) {
            SCOPED_TRACE(caso.substr(0, 30) + " con '" + separador + "'");
            // Por un fichero de verdad: el registro se escribe, se lee del fichero y se
            // vuelve a escribir.
            AnsiString nombre = caso.substr(1, caso.find('"', 1) - 1);
            // The first copy is read into the shared base. The second is a stand-alone Layers over
            // the same materials, and EscribirLeerEscribir writes the first, reads that text into
            // the second and writes the second. Both texts must equal the case byte for byte.
            Layers* primero = Leido(caso, nombre);
            Layers segundo(nombre);
            segundo.PonerMateriales(materiales);
            IdaYVuelta idaYVuelta = EscribirLeerEscribir(*primero, segundo, "LAYERS ");
            EXPECT_EQ(idaYVuelta.primera, caso);
            EXPECT_EQ(idaYVuelta.segunda, caso);
            // Empties the base so the next case (or the same case under the other separator) can
            // be read under its own name again.
            cerramientos->Vaciar();
        }
    }
}

// Un fichero retocado a mano con tabuladores entre cada palabra clave y su "=" se lee como
// el escrito por el programa: el cerramiento conserva sus capas y se vuelve a escribir igual.
TEST_F(PruebaLayers, UnTabuladorAntesDelIgualSeLeeComoUnBlanco) {
    Material(materiales, "Ladrillo ½ pie", 0.24f, 0.5f);
    Material(materiales, "Yeso, enlucido", 0.02f, 0.3f);
    std::string conTabuladores = kFachada;
    // Starts after the first line break, so the header's " = LAYERS" is kept. Each run of blanks
    // before a "=" becomes a single tab: "    MATERIAL     = (" turns into "    MATERIAL\t= (". p
    // is moved back to the tab, so the next search starts just past the "=".
    for (size_t p = conTabuladores.find(" =", conTabuladores.find('\n')); p != std::string::npos;
         p = conTabuladores.find(" =", p + 2)) {
        size_t inicio = p;
        while (inicio > 0 && conTabuladores[inicio - 1] == ' ')
            --inicio;
        conTabuladores.replace(inicio, p + 1 - inicio, "\t");
        p = inicio;
    }
    // Confirms that the rewrite reached the keyword lines before the read is checked.
    ASSERT_NE(conTabuladores.find("MATERIAL\t= ("), std::string::npos);
    Layers* fachada = Leido(conTabuladores, "Fachada, cámara y yeso");
    EXPECT_EQ(Lista(*fachada, "Materiales"),
              (std::vector<std::string>{"Ladrillo ½ pie", "Cámara de aire", "Yeso, enlucido"}));
    // The tabs are not kept: the layer writes the same bytes as the untouched record.
    EXPECT_EQ(Escrito([&](FileWriter& f) { fachada->Escribir(f); }), kFachada);
}

TEST_F(PruebaLayers, LosEspesoresLlevanElSeparadorRegional) {
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        // The file's thicknesses carry '.', but the texts shown use the regional separator.
        // "Espesor" is their sum: 0.115 + 0.050 + 0.015 = 0.18.
        Layers* fachada = Leido(kFachada, "Fachada, cámara y yeso");
        EXPECT_EQ(Lista(*fachada, "Espesores"), ConSeparador({"0#115", "0#050", "0#015"}));
        float total = 0.0f;
        fachada->ObtenerReal("Espesor", total);
        EXPECT_FLOAT_EQ(total, 0.18f);
        cerramientos->Vaciar();
    }
}

TEST_F(PruebaLayers, LaVarianteInvierteLasCapas) {
    // A, B and C are in no base. Only names and thicknesses take part in what is written here.
    Layers* muro = Cerramiento("Muro", {"A", "B", "C"}, {"0.100", "0.200", "0.300"});
    muro->AsignarPropiedad("Dumvat", "M");
    // EscribirVariante writes the record and then its reversed copy. The copy puts "I_" before
    // both the name and the dumvat text, and lists the materials and thicknesses in reverse order.
    // In each record only the last thickness goes through Numero14g. UTIL is NO because the layer
    // was never set as used.
    const std::string registro = LineasCRLF({
        "\"Muro\" = LAYERS",
        "    GROUP        = \"Otro\"",
        "    NAME_DUMVAT = \"M\"",
        "    MATERIAL     = (\"A\",\"B\",\"C\")",
        "    THICKNESS = ( 0.100000, 0.200000, " + Numero14g("0.3") + ")",
        "    LIBRARY       =  NO",
        "    UTIL          =  NO",
        "..",
    });
    const std::string invertido = LineasCRLF({
        "\"I_Muro\" = LAYERS",
        "    GROUP        = \"Otro\"",
        "    NAME_DUMVAT = \"I_M\"",
        "    MATERIAL     = (\"C\",\"B\",\"A\")",
        "    THICKNESS = ( 0.300000, 0.200000, " + Numero14g("0.1") + ")",
        "    LIBRARY       =  NO",
        "    UTIL          =  NO",
        "..",
    });
    EXPECT_EQ(Escrito([&](FileWriter& f) { muro->EscribirVariante(f); }), registro + invertido);
}

// A zero or negative thickness in any layer but the last is written as 0.005000. The last keeps
// -0.3.
TEST_F(PruebaLayers, SoloLaUltimaCapaEscribeUnEspesorNoPositivo) {
    Layers* muro = Cerramiento("Muro", {"A", "B", "C"}, {"0.000", "-0.200", "-0.300"});
    const std::string escrito = Escrito([&](FileWriter& f) { muro->Escribir(f); });
    EXPECT_NE(escrito.find("    THICKNESS = ( 0.005000, 0.005000, " + Numero14g("-0.3") + ")\r\n"),
              std::string::npos)
        << escrito;
}

// Cada capa tiene un solo espesor: el que muestra su texto, el que suma "Espesor" y el que se
// escribe. Uno más fino que medio milímetro conserva sus micras (al milímetro sería 0 y se
// escribiría 0,005); uno de 0 o menos en una capa que no es la última es 0,005 desde que se
// lee; la última se queda con el suyo. Leído de nuevo, se escribe igual.
TEST_F(PruebaLayers, CadaCapaSeMuestraSumaYEscribeConUnSoloEspesor) {
    // Each case gives two thicknesses as they stand in the file, the texts expected back (with "#"
    // for the separator) and the two values expected in the written THICKNESS list.
    const struct {
        const char* leidos; // la lista THICKNESS del fichero
        std::vector<std::string> textos;
        const char* primera; // las dos capas escritas: la primera con "%f"
        const char* ultima;  // y la última con "%14.7g"
    } casos[] = {
        {"0.0004, 0.2", {"0#0004", "0#200"}, "0.000400", "0.2"},
        {"0, 0.2", {"0#005", "0#200"}, "0.005000", "0.2"},
        {"-0.1, 0.2", {"0#005", "0#200"}, "0.005000", "0.2"},
        {"0.0000004, 0.2", {"0#005", "0#200"}, "0.005000", "0.2"},
        {"0.00049, 0.2", {"0#00049", "0#200"}, "0.000490", "0.2"},
        {"0.0005, 0.2", {"0#001", "0#200"}, "0.001000", "0.2"},
        {"0.0125, 0.2", {"0#013", "0#200"}, "0.013000", "0.2"},
        {"0.2, 0.0004", {"0#200", "0#0004"}, "0.200000", "0.0004"},
        {"0.2, 0", {"0#200", "0#000"}, "0.200000", "0"},
    };
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.leidos) + " con '" + separador + "'");
            const std::string registro = LineasCRLF({
                "\"Muro\" = LAYERS",
                "    MATERIAL     = (\"A\",\"B\")",
                std::string("    THICKNESS = ( ") + caso.leidos + ")",
                "..",
            });
            // The record carries only MATERIAL and THICKNESS. A and B are not in the base, so only
            // the thickness handling is under test.
            Layers* muro = Leido(registro, "Muro");
            const std::vector<std::string> textos = ConSeparador(caso.textos);
            EXPECT_EQ(Lista(*muro, "Espesores"), textos);
            // The expected "Espesor" is rebuilt from the displayed texts with AFlotante, so it
            // fails whenever the sum uses a value other than the one shown.
            float total = 0.0f, esperado = 0.0f;
            muro->ObtenerReal("Espesor", total);
            for (const std::string& texto : textos) {
                float espesor = 0.0f;
                AFlotante(espesor, texto);
                esperado += espesor;
            }
            EXPECT_FLOAT_EQ(total, esperado);
            // Lo escrito es lo que se muestra, y leído de nuevo da lo mismo.
            Layers otro("Muro");
            otro.PonerMateriales(materiales);
            IdaYVuelta idaYVuelta = EscribirLeerEscribir(*muro, otro, "LAYERS ");
            // Builds the whole THICKNESS line, including its CRLF ending, so an extra or missing
            // value also fails the search.
            const std::string lista = std::string("    THICKNESS = ( ") + caso.primera + ", " +
                                      Numero14g(caso.ultima) + ")\r\n";
            EXPECT_NE(idaYVuelta.primera.find(lista), std::string::npos) << idaYVuelta.primera;
            EXPECT_EQ(idaYVuelta.segunda, idaYVuelta.primera);
            EXPECT_EQ(Lista(otro, "Espesores"), textos);
            cerramientos->Vaciar();
        }
    }
    // Puestos por la clave (el editor al aceptar), igual.
    SeparadorRegional punto('.');
    // Through the "Espesores" key a zero in a middle layer also becomes "0.005". 0.0004 is kept,
    // and the last layer keeps -0.1, just as on reading.
    Layers* puesto = Cerramiento("Puesto", {"A", "B", "C"}, {"0.000", "0.0004", "-0.1"});
    EXPECT_EQ(Lista(*puesto, "Espesores"), (std::vector<std::string>{"0.005", "0.0004", "-0.1"}));
}

TEST_F(PruebaLayers, SinCapasNoSeEscribeNada) {
    // With no layers, none of the four writers produces any text, not even when the layer is set
    // as used. The XML node is still made, with no Material child and util YES.
    Layers* vacio = Cerramiento("Vacío", {}, {});
    vacio->PonerLogico("Utilizado", true);
    EXPECT_EQ(Escrito([&](FileWriter& f) {
                  vacio->Escribir(f);
                  vacio->EscribirVariante(f);
                  vacio->EscribirSinLibreria(f, 1);
                  vacio->Exportar(f);
              }),
              "");
    TXMLDocument leido;
    IXMLNode* nodo = XMLLeido(*vacio, leido);
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->GetChildNodes()->FindNode("Material"), nullptr);
    EXPECT_EQ(TextoHijo(nodo, "util"), "YES");
}

// A layer made by name is of type TIPO_CERRAMIENTO before anything is read.
TEST_F(PruebaLayers, UnRegistroSinPalabrasClaveDejaLosDefectos) {
    Layers nuevo("Nuevo");
    EXPECT_EQ(nuevo.ObtenerTipo(), TIPO_CERRAMIENTO);
    // Sin palabras clave; y con un grupo vacío, que pasa a ser "Otro".
    struct Caso {
        const char* nombre;
        const char* lineas;
        EstadoValor estadoGrupo;
    };
    // Without GROUP the group is "Otro" in the default state. An empty GROUP in the file also
    // gives "Otro", but in the file state.
    const Caso casos[] = {
        {"Nuevo", "", ESTADO_DEFECTO},
        {"Vacío", "    GROUP        = \"\"\n", ESTADO_FICHERO},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Layers* leido = Leido(
            "\"" + std::string(caso.nombre) + "\" = LAYERS\n" + caso.lineas + "..\n", caso.nombre);
        struct Texto {
            const char* clave;
            const char* valor;
        };
        for (const Texto& t :
             {Texto{"Grupo", "Otro"}, Texto{"Nombre completo", ""}, Texto{"Dumvat", ""},
              Texto{"Numero materiales", "0"}, Texto{"Ifr", "0"}}) {
            // Every expected value differs from "sin tocar", so a key that writes nothing shows up
            // as a failure.
            AnsiString valor = "sin tocar";
            leido->ValorPropiedad(t.clave, valor);
            EXPECT_EQ(valor, t.valor) << t.clave;
        }
        // The starting state differs from every expected one, so an ObtenerEstado that leaves it
        // untouched fails. The name always comes from the record header, so its state is
        // ESTADO_FICHERO; Ifr is not in the record and keeps ESTADO_DEFECTO.
        EstadoValor estado = ESTADO_USUARIO;
        leido->ObtenerEstado("Nombre", estado);
        EXPECT_EQ(estado, ESTADO_FICHERO);
        leido->ObtenerEstado("Grupo", estado);
        EXPECT_EQ(estado, caso.estadoGrupo);
        leido->ObtenerEstado("Ifr", estado);
        EXPECT_EQ(estado, ESTADO_DEFECTO);
        EXPECT_FALSE(leido->EsLibreria());
        EXPECT_FALSE(leido->EsUtilizado());
        EXPECT_TRUE(Lista(*leido, "Materiales").empty());
        EXPECT_TRUE(Lista(*leido, "Espesores").empty());
    }
    // Sin capas y sin espesores no hay nada que anotar.
    EXPECT_EQ(FicheroLog::Instancia()->Texto().Pos("CERRAMIENTO"), 0);
}

// A is 0.24 and B is 0.05. C is in no base and is created when read, with 0.1 as its thickness. A
// missing thickness takes the thickness of its layer's material, and extra thicknesses are
// dropped. The model log records each mismatch.
TEST_F(PruebaLayers, LosEspesoresQueFaltanTomanElDeSuMaterialYLosQueSobranSeDescartan) {
    Material(materiales, "A", 0.24f, 0.5f);
    Material(materiales, "B", 0.05f, 0.5f);
    // "C" no está en ninguna base: la lectura lo crea con el espesor de un material nuevo.
    struct Caso {
        const char* espesores; // la línea THICKNESS, o nada
        std::vector<std::string> leidos;
        const char* anotado; // lo que dice el registro del modelo, o nada
    };
    // For example, "( 0.3)" gives 0.300 for A, then 0.050 and 0.100 from B and C. "( 0.3, 0.2,
    // 0.1, 0.9)" drops 0.9. Only a list with exactly one value per layer leaves no CERRAMIENTO
    // line.
    const Caso casos[] = {
        {nullptr, {"0#240", "0#050", "0#100"}, "CERRAMIENTO: Muro sin espesores"},
        {"( 0.3)", {"0#300", "0#050", "0#100"}, "CERRAMIENTO: Muro con 1 espesores para 3 capas"},
        {"( 0.3, 0.2, 0.1, 0.9)",
         {"0#300", "0#200", "0#100"},
         "CERRAMIENTO: Muro con 4 espesores para 3 capas: se descartan"},
        {"( 0.3, 0.2, 0.1)", {"0#300", "0#200", "0#100"}, nullptr},
    };
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.espesores ? caso.espesores : "sin THICKNESS") + " con '" +
                         separador + "'");
            // Starts each case with an empty log, so a message left by an earlier case cannot
            // satisfy this one.
            FicheroLog::Instancia()->Inicializar();
            std::string registro = "\"Muro\" = LAYERS\n    MATERIAL = (\"A\",\"B\",\"C\")\n";
            if (caso.espesores) registro += std::string("    THICKNESS = ") + caso.espesores + "\n";
            Layers* muro = Leido(registro + "..\n", "Muro");
            EXPECT_EQ(Lista(*muro, "Espesores"), ConSeparador(caso.leidos));
            const AnsiString log = FicheroLog::Instancia()->Texto();
            if (caso.anotado)
                EXPECT_GT(log.Pos(caso.anotado), 0) << log.c_str();
            else
                EXPECT_EQ(log.Pos("CERRAMIENTO"), 0) << log.c_str();
            // Lo escrito lleva un espesor por material, con el punto (el último es 0.1).
            std::string espesores = "( ";
            // Every thickness but the last gets "000" added to its three-decimal text to match the
            // six decimals written, e.g. "0#240" gives "0.240000". '#' becomes '.', because the
            // file always carries the dot. In every case the last thickness is 0.1.
            for (size_t i = 0; i + 1 < caso.leidos.size(); ++i)
                espesores += caso.leidos[i] + "000, ";
            for (char& c : espesores)
                if (c == '#') c = '.';
            const std::string escrito = Escrito([&](FileWriter& f) { muro->Escribir(f); });
            EXPECT_NE(escrito.find(espesores + Numero14g("0.1") + ")"), std::string::npos)
                << escrito;
            cerramientos->Vaciar();
        }
    }
}

// The layers are read with the catalogue as their material base, while materiales is the base that
// receives them.
TEST_F(PruebaLayers, LaLecturaCompletaLosMaterialesEnLaBaseCompartida) {
    // Como al cargar una base de programa: las capas se resuelven en el catálogo.
    catalogo = bdMateriales::Instancia(LISTA_ESTANDAR);
    // Ladrillo is only in the catalogue and must reach materiales with its conductivity 0.7 and
    // dumvat LAD. Yeso is in both, and the local copy is kept (0.3, no dumvat). Nuevo is in
    // neither; it is created only in materiales, with conductivity 0.6. So materiales ends with
    // three materials.
    Material(catalogo, "Ladrillo", 0.24f, 0.7f, "LAD");
    Material(catalogo, "Yeso", 0.5f, 0.9f);
    Material(materiales, "Yeso", 0.02f, 0.3f);
    Layers* muro =
        Leido(LineasCRLF({"\"Muro\" = LAYERS", "    MATERIAL = (\"Ladrillo\",\"Yeso\",\"Nuevo\")",
                          "    THICKNESS = ( 0.24, 0.02, 0.1)", ".."}),
              "Muro", catalogo);

    struct Esperado {
        const char* nombre;
        float conductividad;
        const char* dumvat;
    };
    for (const Esperado& e : {Esperado{"Ladrillo", 0.7f, "LAD"}, Esperado{"Yeso", 0.3f, ""},
                              Esperado{"Nuevo", 0.6f, ""}}) {
        ObjetoBase* material = materiales->BuscarPorNombre(e.nombre);
        ASSERT_NE(material, nullptr) << e.nombre;
        float conductividad = 0.0f;
        material->ObtenerReal("Conductividad", conductividad);
        EXPECT_FLOAT_EQ(conductividad, e.conductividad) << e.nombre;
        AnsiString dumvat;
        material->ValorPropiedad("Dumvat", dumvat);
        EXPECT_EQ(dumvat, e.dumvat) << e.nombre;
    }
    EXPECT_EQ(catalogo->BuscarPorNombre("Nuevo"), nullptr);
    EXPECT_EQ(materiales->NumeroHijos(), 3);

    // Un cerramiento que no está en ninguna base no crea nada.
    TStringList nombres;
    // A layer that belongs to no base has nowhere to add materials, so CompletarMateriales leaves
    // the shared base as it was.
    nombres.Add("Otro material");
    Layers suelto("Suelto");
    suelto.CompletarMateriales(nombres);
    EXPECT_EQ(materiales->BuscarPorNombre("Otro material"), nullptr);
    EXPECT_EQ(Lista(*muro, "Materiales"), (std::vector<std::string>{"Ladrillo", "Yeso", "Nuevo"}));
}

// Muro B takes its name first, so renaming Muro A to it must be refused.
TEST_F(PruebaLayers, ElNombreSoloCambiaSiEsValidoYLibre) {
    Cerramiento("Muro B", {}, {});
    Layers* muro = Cerramiento("Muro A", {}, {});
    struct Caso {
        const char* nombre;
        const char* queda;
        EstadoValor estado;
    };
    // A dot or an accented letter is refused, and the state becomes ESTADO_RECHAZADO. A name
    // already used by another layer, or the base's own name "programa", leaves the name as it was
    // but sets ESTADO_USUARIO. Commas and blanks are accepted, and the base then finds the layer
    // under its new name.
    const Caso casos[] = {
        {"Muro.B", "Muro A", ESTADO_RECHAZADO}, // el punto no vale
        {"Muro ñ", "Muro A", ESTADO_RECHAZADO}, // ni las letras acentuadas
        {"Muro B", "Muro A", ESTADO_USUARIO},   // ya lo lleva otro
        {"programa", "Muro A", ESTADO_USUARIO}, // es el de la base
        {"Muro C, 2", "Muro C, 2", ESTADO_USUARIO},
    };
    for (const Caso& caso : casos) {
        muro->AsignarPropiedad("Nombre", caso.nombre);
        EstadoValor estado = ESTADO_DEFECTO;
        muro->ObtenerEstado("Nombre", estado);
        EXPECT_EQ(muro->ObtenerNombre(), caso.queda) << caso.nombre;
        EXPECT_EQ(estado, caso.estado) << caso.nombre;
    }
    EXPECT_EQ(cerramientos->BuscarPorNombre("Muro C, 2"), muro);
}

TEST_F(PruebaLayers, LasClavesDeTextoYSusEstados) {
    Layers muro("Muro");
    struct Caso {
        const char* clave;
        const char* texto;
        EstadoValor estado;
    };
    // For each key, one text gives ESTADO_USUARIO and the other gives ESTADO_DEFECTO. The value
    // read back is always the text that was set.
    const Caso casos[] = {
        {"Grupo", "Fachadas", ESTADO_USUARIO},
        {"Grupo", "Grupo defecto", ESTADO_DEFECTO},
        {"Nombre completo", "Muro de fachada", ESTADO_USUARIO},
        {"Nombre completo", "Nombre defecto", ESTADO_DEFECTO},
    };
    for (const Caso& caso : casos) {
        muro.AsignarPropiedad(caso.clave, caso.texto);
        AnsiString valor;
        muro.ValorPropiedad(caso.clave, valor);
        // Starts from ESTADO_FICHERO, which no case expects, so a missing write is caught.
        EstadoValor estado = ESTADO_FICHERO;
        muro.ObtenerEstado(caso.clave, estado);
        EXPECT_EQ(valor, caso.texto) << caso.clave;
        EXPECT_EQ(estado, caso.estado) << caso.clave << " = " << caso.texto;
    }
    muro.AsignarPropiedad("Dumvat", "MURO-1");
    AnsiString valor = "sin tocar";
    muro.ValorPropiedad("Dumvat", valor);
    EXPECT_EQ(valor, "MURO-1");

    // Una clave que no conoce no cambia nada.
    valor = "sin tocar";
    // Keys that are not text, real or logical keys of a layer leave their outputs at the starting
    // values: "Espesor" as text, "Conductividad" as a real, "Libreria" as a logical. "Vertical" is
    // stored and read back.
    muro.ValorPropiedad("Espesor", valor);
    EXPECT_EQ(valor, "sin tocar");
    float real = -1.0f;
    muro.ObtenerReal("Conductividad", real);
    EXPECT_EQ(real, -1.0f);
    bool logico = true;
    muro.ObtenerLogico("Libreria", logico);
    EXPECT_TRUE(logico);
    muro.PonerLogico("Vertical", true);
    logico = false;
    muro.ObtenerLogico("Vertical", logico);
    EXPECT_TRUE(logico);
}

TEST_F(PruebaLayers, LasListasDeCapas) {
    Layers* muro = Cerramiento("Muro", {"A", "B"}, {"0.100", "0.200"});
    TStringList lista;
    lista.Add("antes");
    // ObtenerLista appends: "antes" stays in front of A and B.
    muro->ObtenerLista("Materiales", lista);
    EXPECT_EQ(Cadenas(lista), (std::vector<std::string>{"antes", "A", "B"}));
    int numero = 0;
    muro->ObtenerEntero("Numero materiales", numero);
    EXPECT_EQ(numero, 2);
    // Indexes start at 0. An index past the end gives an empty name, and Utiliza compares names
    // with case taken into account.
    EXPECT_EQ(muro->NombreMaterial(1), "B");
    EXPECT_EQ(muro->NombreMaterial(2), "");
    EXPECT_TRUE(muro->Utiliza("A"));
    EXPECT_FALSE(muro->Utiliza("a"));

    muro->CambiarNombreMaterial(0, "C");
    // Index 5 is past the two layers, so the call changes nothing.
    muro->CambiarNombreMaterial(5, "D");
    EXPECT_EQ(Lista(*muro, "Materiales"), (std::vector<std::string>{"C", "B"}));

    Llenar(lista, {"X", "Y", "Z"});
    // Only the names are replaced. The list of two thicknesses stays as it was, even with three
    // names now.
    muro->PonerNombresMateriales(lista);
    EXPECT_EQ(Lista(*muro, "Materiales"), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(Lista(*muro, "Espesores"), (std::vector<std::string>{"0.100", "0.200"}));

    muro->Vaciar();
    EXPECT_TRUE(Lista(*muro, "Materiales").empty());
    EXPECT_TRUE(Lista(*muro, "Espesores").empty());
}

TEST_F(PruebaLayers, ElUsoPasaALosMaterialesDeLasCapas) {
    Material(materiales, "Ladrillo", 0.24f, 0.5f);
    Material(materiales, "Yeso", 0.02f, 0.3f);
    Material(materiales, "Ajeno", 0.02f, 0.3f);
    Layers* muro = Cerramiento("Muro", {"Ladrillo", "Falta", "Yeso"}, {"0.1", "0.1", "0.1"});

    // Setting the layer as used marks the materials it finds in the base. "Falta" is in no base
    // and is skipped, and "Ajeno" is in no layer. Setting it as not used clears the marks again.
    muro->PonerLogico("Utilizado", true);
    EXPECT_TRUE(Utilizado("Ladrillo"));
    EXPECT_TRUE(Utilizado("Yeso"));
    EXPECT_FALSE(Utilizado("Ajeno"));
    muro->PonerLogico("Utilizado", false);
    EXPECT_FALSE(Utilizado("Ladrillo"));
    EXPECT_FALSE(Utilizado("Yeso"));

    // Guardarlo en una base marca sus materiales, aunque el cerramiento no esté en uso: se
    // escriben como utilizados, pero la marca no los da por usados (eso lo dicen las capas).
    Escrito([&](FileWriter& f) { muro->Escribir(f); });
    // Writes one material alone and reports whether its record carries UTIL = YES.
    auto escritoUtilizado = [&](const char* nombre) {
        const std::string texto =
            Escrito([&](FileWriter& f) { materiales->BuscarPorNombre(nombre)->Escribir(f); });
        return texto.find("UTIL          =  YES") != std::string::npos;
    };
    // Writing the layer has marked its materials for writing, even though the layer is not in use.
    // EsUtilizado stays false for them, while MaterialUtilizado, which goes by the layers, still
    // finds Yeso.
    EXPECT_TRUE(escritoUtilizado("Ladrillo"));
    EXPECT_TRUE(escritoUtilizado("Yeso"));
    EXPECT_FALSE(escritoUtilizado("Ajeno"));
    EXPECT_FALSE(Utilizado("Ladrillo"));
    EXPECT_TRUE(cerramientos->MaterialUtilizado("Yeso"));
    EXPECT_FALSE(cerramientos->MaterialUtilizado("Ajeno"));
}

TEST_F(PruebaLayers, LaExportacionLlevaSoloLasCapasConMaterialYSuCopiaInvertida) {
    Material(materiales, "Ladrillo", 0.24f, 0.5f, "LAD");
    MaterialResistencia("Cámara", 0.18f, "CAM");
    Layers* muro = Cerramiento("Muro", {"Ladrillo", "Falta", "Cámara"}, {"0.25", "0.1", "0.05"});
    // An unused layer exports nothing.
    EXPECT_EQ(Escrito([&](FileWriter& f) { muro->Exportar(f); }), "") << "sin uso";

    muro->PonerLogico("Utilizado", true);
    // The export carries only the layers whose material is in the base, named by their dumvat
    // texts, so "Falta" and its 0.1 are dropped. Thicknesses have three decimals and a dot under
    // either separator. The reversed "I_" copy and one CONSTRUCTION record for each follow.
    const std::string esperado = LineasCRLF({
        "\"Muro\" = LAYERS",
        "    MATERIAL = (\"LAD\",",
        " \"CAM\")",
        "    THICKNESS = (0.250, 0.050)",
        "..",
        "\"I_Muro\" = LAYERS",
        "    MATERIAL = (\"CAM\",",
        " \"LAD\")",
        "    THICKNESS = (0.050, 0.250)",
        "..",
        "    \"Muro-C\" =  CONSTRUCTION",
        "    TYPE   = LAYERS  ",
        "    LAYERS = \"Muro\" ",
        "    ..",
        "    \"I_Muro-C\" =  CONSTRUCTION",
        "    TYPE   = LAYERS  ",
        "    LAYERS = \"I_Muro\" ",
        "    ..",
    });
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        TStringList espesores;
        Llenar(espesores, ConSeparador({"0#250", "0#100", "0#050"}));
        muro->PonerLista("Espesores", espesores);
        EXPECT_EQ(Escrito([&](FileWriter& f) { muro->Exportar(f); }), esperado);
    }
    TStringList nombres;
    // Lists the dumvat texts of the materials found, in layer order.
    muro->ListarNombresDumvat(nombres);
    EXPECT_EQ(Cadenas(nombres), (std::vector<std::string>{"LAD", "CAM"}));

    // Sin ningún material en la base no hay registro que escribir.
    Layers* perdido = Cerramiento("Perdido", {"Falta"}, {"0.1"});
    perdido->PonerLogico("Utilizado", true);
    EXPECT_EQ(Escrito([&](FileWriter& f) { perdido->Exportar(f); }), "");
}

TEST_F(PruebaLayers, ElNodoXMLEsBienFormadoYSeLeeDeVuelta) {
    // Under ',' the thickness texts in the nodes carry the comma, e.g. "0,115", while the bytes of
    // the document are UTF-8: á is C3 A1.
    SeparadorRegional regional(',');
    Layers* fachada = Leido(kFachada, "Fachada, cámara y yeso");
    fachada->MarcarLibreria();
    std::string bytes;
    TXMLDocument leido;
    IXMLNode* nodo = XMLLeido(*fachada, leido, &bytes);
    ASSERT_NE(nodo, nullptr);
    EXPECT_NE(bytes.find("Fachada, c\xC3\xA1mara y yeso"), std::string::npos) << "en UTF-8";
    EXPECT_EQ(nodo->GetNodeName(), "Layer");
    EXPECT_EQ(nodo->GetAttributes("name"), "Fachada, cámara y yeso");

    std::vector<std::string> capas;
    IXMLNodeList* hijos = nodo->GetChildNodes();
    for (int i = 0; i < hijos->GetCount(); ++i) {
        IXMLNode* hijo = hijos->GetNodes(i);
        if (hijo->GetNodeName() == "Material")
            capas.push_back((TextoHijo(hijo, "name") + " " + TextoHijo(hijo, "thickness")).str());
    }
    // One Material child per layer, in order, each with its name and its displayed thickness.
    EXPECT_EQ(capas, (std::vector<std::string>{"Ladrillo ½ pie 0,115", "Cámara de aire 0,050",
                                               "Yeso, enlucido 0,015"}));
    EXPECT_EQ(TextoHijo(nodo, "library"), "YES");
    EXPECT_EQ(TextoHijo(nodo, "util"), "YES");
    EXPECT_EQ(TextoHijo(nodo, "group"), "Fábricas de ladrillo");
    EXPECT_EQ(TextoHijo(nodo, "nameDumvat"), "FACH-1 ñ");
}

TEST_F(PruebaLayers, LaCopiaTomaLasCapasYLosTextosSinNombreNiEstados) {
    Layers fuente("Fuente");
    // The abbreviated form uses MAT, TH and I-F-R for the materials, the thicknesses and Ifr.
    LeerBDL abreviado(LeerBDL::EnMemoria{}, "$LIBRARY-ENTRY\n    MAT = ( \"A\", \"B\" )\n"
                                            "    TH = ( 0.12345, 0.2 )\n    I-F-R = 0.35\n..\n");
    fuente.LeerAbreviadoCapas(&abreviado);
    EXPECT_EQ(Lista(fuente, "Materiales"), (std::vector<std::string>{"A", "B"}));
    // Abbreviated thicknesses are kept to four decimals: 0.12345 becomes "0.1235" and 0.2 becomes
    // "0.2000".
    EXPECT_EQ(Lista(fuente, "Espesores"), (std::vector<std::string>{"0.1235", "0.2000"}));
    AnsiString ifr;
    fuente.ValorPropiedad("Ifr", ifr);
    // Ifr is stored as a float, so 0.35 reads back with the digits of 0.35f written at double
    // precision. It is marked as coming from the file.
    EXPECT_EQ(ifr, "0.349999994039536");
    EstadoValor estado = ESTADO_DEFECTO;
    fuente.ObtenerEstado("Ifr", estado);
    EXPECT_EQ(estado, ESTADO_FICHERO);

    fuente.AsignarPropiedad("Grupo", "Cubiertas");
    fuente.AsignarPropiedad("Nombre completo", "Cubierta plana");
    fuente.AsignarPropiedad("Dumvat", "CUB");
    fuente.PonerLogico("Utilizado", true);
    fuente.PonerLogico("Vertical", true);
    fuente.MarcarLibreria();

    Layers copia("Copia");
    TStringList previas;
    previas.Add("Previa");
    // The copy starts with a material of its own, which CopiarDe must replace, not keep in front
    // of A and B.
    copia.PonerNombresMateriales(previas);
    copia.CopiarDe(fuente);
    // The copy keeps its own name and takes the layers and the four texts. The states are back to
    // default. The used and library marks are taken, but "Vertical" is not.
    EXPECT_EQ(copia.ObtenerNombre(), "Copia");
    EXPECT_EQ(Lista(copia, "Materiales"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Lista(copia, "Espesores"), (std::vector<std::string>{"0.1235", "0.2000"}));
    for (const char* clave : {"Ifr", "Grupo", "Nombre completo", "Dumvat"}) {
        AnsiString original, copiado;
        fuente.ValorPropiedad(clave, original);
        copia.ValorPropiedad(clave, copiado);
        EXPECT_EQ(copiado, original) << clave;
    }
    copia.ObtenerEstado("Ifr", estado);
    EXPECT_EQ(estado, ESTADO_DEFECTO);
    copia.ObtenerEstado("Grupo", estado);
    EXPECT_EQ(estado, ESTADO_DEFECTO);
    EXPECT_TRUE(copia.EsUtilizado());
    EXPECT_TRUE(copia.EsLibreria());
    bool vertical = true;
    copia.ObtenerLogico("Vertical", vertical);
    EXPECT_FALSE(vertical);
}

TEST_F(PruebaLayers, LasFilasDeInformeSaltanLasCapasSinMaterial) {
    Material(materiales, "Ladrillo", 0.24f, 0.5f);
    MaterialResistencia("Cámara", 0.18f);
    Material(materiales, "Sin conductividad", 0.04f, 0.0f);
    struct Caso {
        std::vector<std::string> capas;
        std::vector<std::string> espesores;
        std::vector<std::string> fila;
        std::vector<std::string> columnaEspesores;
    };
    // R = 0.25 / 0.5 + 0.18 + 0.17 = 0.85, U = 1.18; con conductividad 0 la capa cuenta
    // con la resistencia que el material se calcula, 10: U = 1 / 10.17. Los valores fijos
    // "0.000" y "0.00" se escriben tal cual.
    const Caso casos[] = {
        {{"Ladrillo", "Falta", "Cámara"},
         {"0#250", "0#100", "0#050"},
         {"Muro", "1#18", "0.00"},
         {"0#250", "0.000"}},
        {{"Sin conductividad"}, {"0#040"}, {"Muro", "0#10", "0.00"}, {"0#040"}},
        {{}, {}, {"Muro", "5#88", "0.00"}, {}},
    };
    for (char separador : {'.', ','}) {
        SeparadorRegional regional(separador);
        for (const Caso& caso : casos) {
            Layers* muro = Cerramiento("Muro", caso.capas, ConSeparador(caso.espesores));
            TStringList fila, columnaMateriales, columnaEspesores;
            muro->InformeCapas(fila, columnaMateriales, columnaEspesores);
            // An unused layer adds no row.
            EXPECT_EQ(fila.GetCount(), 0) << "sin uso";

            muro->PonerLogico("Utilizado", true);
            muro->InformeCapas(fila, columnaMateriales, columnaEspesores);
            EXPECT_EQ(Cadenas(fila), ConSeparador(caso.fila));
            EXPECT_EQ(Cadenas(columnaEspesores), ConSeparador(caso.columnaEspesores));
            std::vector<std::string> encontrados;
            // The materials column holds the layers whose material is found, in order, so only
            // "Falta" is dropped.
            for (const std::string& capa : caso.capas)
                if (capa != "Falta") encontrados.push_back(capa);
            EXPECT_EQ(Cadenas(columnaMateriales), encontrados);
            // Empties the base so the next case can create "Muro" again.
            cerramientos->Vaciar();
        }
    }

    // La variante regional añade si es de librería.
    Idioma::Instancia()->FijarCodigoParaPruebas(2);
    for (bool libreria : {false, true}) {
        Layers* muro = Cerramiento("Muro", {"Ladrillo"}, {"0.250"});
        muro->PonerLogico("Utilizado", true);
        muro->MarcarLibreria(libreria);
        TStringList fila, columnaMateriales, columnaEspesores;
        muro->InformeCapas(fila, columnaMateriales, columnaEspesores);
        // With language code 2 a fourth column tells whether the layer is a library one: "--" for
        // a library layer, "SI" otherwise. U = 1 / (0.25 / 0.5 + 0.17) = 1.49.
        EXPECT_EQ(Cadenas(fila),
                  (std::vector<std::string>{"Muro", "1.49", "0.00", libreria ? "--" : "SI"}));
        cerramientos->Vaciar();
    }
}

} // namespace
