/*
 * Builds the text of small database files for the editor tests, and drives the dialog that renames
 * a group. Each helper returns one record: a quoted name, "= KIND", indented KEY = value lines and
 * a closing "..". Every value is passed as text, so it reaches the file exactly as written and is
 * never formatted as a number. BaseDeCadaTipo joins a header block and records of every kind, then
 * passes the whole text through Crlf. Material builds on MaterialDePropiedades and adds its vapour
 * and UTIL lines through the resto parameter.
 */
#include "tests/Vornak/editores_prueba.h"

#include "Vornak/Ventananuevogrupo.h"

#include "plataforma/gui/forms/menus.h"

namespace {

// A GAP record that always names glass "Doble" and frame "Madera" with their groups, which is why
// both gaps in BaseDeCadaTipo use them; porcentaje and puerta go in verbatim, for example "12.345"
// and "NO".
std::string Hueco(const char* nombre, const char* porcentaje, const char* puerta) {
    return std::string("\"") + nombre +
           "\" = GAP\n"
           "     GROUP          = \"Ventanas\"\n"
           "     GROUP-GLASS         = \"Dobles\"\n"
           "     GLASS-TYPE          = \"Doble\"\n"
           "     GROUP-FRAME       = \"Maderas\"\n"
           "     NAME-FRAME        = \"Madera\"\n"
           "     PORCENTAGE        = " +
           porcentaje +
           "\n"
           "     INF-COEF          = 27.125\n"
           "     ISDOOR            = " +
           puerta + "\n    ..\n";
}

// A SHADING-COEF glass type whose factor and conductance are copied as text, so a value such as
// "2.875" reaches the file with all its decimals.
std::string Vidrio(const char* nombre, const char* grupo, const char* factor, const char* u) {
    return std::string("\"") + nombre + "\" = GLASS-TYPE\n     GROUP             = \"" + grupo +
           "\"\n     TYPE              = SHADING-COEF\n     SHADING-COEF      = " + factor +
           "\n     GLASS-CONDUCTANCE = " + u + "\n    ..\n";
}

// Frame width 0.065 and absorptance 0.675 are the same for every frame; only the group and the
// conductance vary.
std::string Marco(const char* nombre, const char* grupo, const char* u) {
    return std::string("\"") + nombre + "\" = NAME-FRAME\n      GROUP         = \"" + grupo +
           "\"\n      FRAME-WIDTH   = 0.065\n      FRAME-CONDUCT = " + u +
           "\n      FRAME-ABS     = 0.675\n    ..\n";
}

// The name is written twice, as the record key and as NAME; FRSI is always 0.675 and the zone
// always "C".
std::string Puente(const char* nombre, const char* grupo, const char* fi) {
    return std::string("\"") + nombre +
           "\" = BRIDGE\n    FRSI         = 0.675\n    FI          = " + fi +
           "\n    NAME          = \"" + nombre + "\"\n    GROUP         = \"" + grupo +
           "\"\n    ZONE          = \"C\"\n    ..\n";
}

// Thickness 0.065 and density 1234.5 are fixed; util, "YES" or "NO", ends up on the UTIL line that
// is passed as the resto block.
std::string Material(const char* nombre, const char* grupo, const char* conductividad,
                     const char* util) {
    return MaterialDePropiedades(nombre, grupo, "0.065", conductividad, "1234.5",
                                 std::string("    VAPOUR-DIFFUSIVITY-FACTOR = 10.25\n"
                                             "    UTIL          =  ") +
                                     util + "\n");
}

} // namespace

void PruebaEditores::CambiarGrupo(TMenuItem* orden, const AnsiString& nombre) {
    // The answer is queued before the click that opens the modal dialog; when the dialog shows,
    // the handler types the name and presses Accept.
    Guion().AnswerShowModal([nombre](TObject* f) {
        auto* d = static_cast<TforNombreGrupo*>(f);
        d->edGrupo->SetText(nombre);
        d->btnAceptar->Click();
        // A rejected name keeps the dialog open, so it is cancelled to let the modal call return.
        if (d->GetVisible()) d->btnCancelar->Click();
    });
    orden->Click();
}

std::string MaterialDePropiedades(const char* nombre, const char* grupo, const char* espesor,
                                  const char* conductividad, const char* densidad,
                                  const std::string& resto) {
    // THICKNESS_CHANGE with limits 0.001 and 2 makes the thickness editable in a layer. resto is
    // inserted just before "..", so each of its lines must end with a newline.
    return std::string("\"") + nombre + "\" = MATERIAL\n    TYPE              = PROPERTIES\n" +
           "    THICKNESS         = " + espesor +
           "\n    THICKNESS_CHANGE         = YES\n    THICKNESS_MAX         = 2\n"
           "    THICKNESS_MIN         = 0.001\n    CONDUCTIVITY      = " +
           conductividad + "\n    DENSITY           = " + densidad +
           "\n    SPECIFIC-HEAT     = 1000\n    NAME          = \"" + nombre +
           "\"\n    GROUP         = \"" + grupo + "\"\n" + resto + "    ..\n";
}

std::string BaseDeCadaTipo() {
    // Materials come before the LAYERS records that name them, and glass and frames before the
    // gaps that use them; "Muro" has layers Ladrillo at 0.0125 and Camara at 0.05.
    return Crlf(
        "$\nCAMBIO = NO\nCAMBIO-DUMVAT = NO\n$\nTEMPLARY = USER\n" +
        Material("Ladrillo", "Fabricas", "0.0375", "NO") +
        Material("Suelto", "Fabricas", "0.5", "NO") +
        Material("Marcado", "Fabricas", "0.7", "YES") +
        "\"Camara\" = MATERIAL\n    TYPE               = RESISTANCE\n"
        "    RESISTANCE         = 0.1875\n    VAPOUR-RESISTIVITY = 0.0125\n"
        "    NAME          = \"Camara\"\n    GROUP         = \"Camaras\"\n    ..\n"
        "\"Muro\" = LAYERS\n    GROUP        = \"Muros\"\n"
        "    MATERIAL     = (\"Ladrillo\",\"Camara\")\n    THICKNESS = ( 0.0125, 0.05)\n..\n"
        "\"Tabique\" = LAYERS\n    GROUP        = \"Muros\"\n"
        "    MATERIAL     = (\"Ladrillo\")\n    THICKNESS = ( 0.07)\n..\n" +
        Vidrio("Doble", "Dobles", "0.6125", "2.875") + Vidrio("Simple", "Simples", "0.85", "5.7") +
        Marco("Madera", "Maderas", "2.125") + Marco("Aluminio", "Metalicos", "5.7") +
        Hueco("Ventana", "12.345", "NO") + Hueco("Puerta", "30", "YES") +
        Puente("Pilar", "Pilares", "0.125") + Puente("Frente", "Frentes", "0.25"));
}
