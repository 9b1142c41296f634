// Los cuatro tipos de muro: sus claves, sus líneas del registro y la comprobación del muro
// Trombe.

#include "modelo/Paredes.h"

#include "comunes/Error.h"
#include "comunes/FicheroLog.h"
#include "comunes/LeerBDL.h"
#include "comunes/PiezasRegistro.h"
#include "comunes/bdAcristalamientos.h"
#include "modelo/bdPoligonos.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/string_list.h"

#include <algorithm>

namespace {

// Minimum-requirements line. The exterior wall writes YES except through EscribirPropio, and the
// underground wall always writes YES. The interior wall writes YES or NO from requisitosMinimos,
// and the Trombe wall never writes it.
const char* const kRequisitos = "   COMPROBAR-REQUISITOS-MINIMOS = %s\n";

// Opens a wall's record with its name in quotes and then the record type, as "M1" = EXTERIOR-WALL.
void Cabecera(FileWriter& fichero, const ObjetoBase& muro, const char* registro) {
    fichero.Printf("            \"%s\" = %s\n", muro.ObtenerNombre().c_str(), registro);
}

// The keyword is left-aligned in 14 columns and the value right-aligned in 14 with at most 7
// significant digits. For example, 0.3f, which is 0.30000001 as a double, prints as 0.3 because %g
// drops the trailing zeros.
void LineaReal(FileWriter& fichero, const char* palabra, float valor) {
    fichero.Printf("                  %-14s= %14.7g\n", palabra, static_cast<double>(valor));
}

// "ADIABATIC" y "ADIABATICO" son el mismo tipo de paramento.
AnsiString Normalizado(const AnsiString& tipo) {
    // Any other text is returned unchanged, so unknown paramento types are stored as given.
    return tipo == "ADIABATIC" ? AnsiString("ADIABATICO") : tipo;
}

// Los tipos de muro Trombe y su palabra en el registro.
constexpr const char* kTiposTrombe[][2] = {
    {"DENTRO-DENTRO", "IN-IN"},
    {"DENTRO-FUERA", "IN-OUT"},
    {"FUERA-DENTRO", "OUT-IN"},
    {"FUERA-FUERA", "OUT-OUT"},
};

// La palabra del registro de un tipo de muro Trombe: la de uno de los cuatro conocidos; otro
// texto, entre comillas, para que se vuelva a leer igual: suelto se leería solo hasta su
// primer blanco, y podría tomarse por otra palabra clave del registro. Dentro de las comillas,
// unas comillas, un fin de línea o un cero cortarían el valor o el registro: pasan a blancos;
// y varios blancos seguidos se leen como uno, así que se escribe uno.
AnsiString PalabraTrombe(const AnsiString& tipo) {
    for (const auto& [interno, palabra] : kTiposTrombe)
        if (tipo == interno) return palabra;
    std::string texto = "\"";
    for (char c : tipo.str()) {
        if (c == '"' || c == '\r' || c == '\n' || c == '\0') c = ' ';
        // texto already holds the opening quote, so back() always exists. A leading blank is
        // therefore kept, and each run of blanks becomes one. For example, a"b  c becomes "a b c".
        if (c != ' ' || texto.back() != ' ') texto += c;
    }
    return AnsiString(texto + "\"");
}

} // namespace

// ---- Muro exterior ----

ParedExterior::ParedExterior(const AnsiString& nombre) : Muro(nombre) {
    tipo = TIPO_MURO_EXTERIOR;
}

// Absorptance comes out with two decimals (0.3 gives "0.30"). Keys not handled here fall through
// to Muro.
void ParedExterior::ValorPropiedad(const AnsiString& clave, AnsiString& valor) const {
    if (clave == "Absortividad")
        valor = FormatFloat("0.00", absortividad);
    else if (clave == "TipoParamento")
        valor = tipoParamento;
    else
        Muro::ValorPropiedad(clave, valor);
}

// Gives the stored float unrounded, unlike ValorPropiedad; CopiarDe reads absorptance through this
// path.
void ParedExterior::ObtenerReal(const AnsiString& clave, float& valor) const {
    if (clave == "Absortividad")
        valor = absortividad;
    else
        Muro::ObtenerReal(clave, valor);
}

void ParedExterior::ObtenerEstado(const AnsiString& clave, EstadoValor& estado) const {
    if (clave == "Absortividad")
        estado = estadoAbsortividad;
    else if (clave == "TipoParamento")
        estado = estadoTipoParamento;
    else
        Muro::ObtenerEstado(clave, estado);
}

// Only "Ventanas" fills the list; any other key leaves lista as it was and is not passed on to
// Muro.
void ParedExterior::ObtenerLista(const AnsiString& clave, TStrings& lista) const {
    if (clave == "Ventanas") ListarNombres(lista);
}

// The paramento type goes through Normalizado first, so "ADIABATIC" and "ADIABATICO" end up stored
// as the same value.
void ParedExterior::AsignarPropiedad(const AnsiString& clave, const AnsiString& texto) {
    if (clave == "Absortividad")
        AsignarReal(absortividad, estadoAbsortividad, texto, 0.0f, 1.0f, 0.3f);
    else if (clave == "TipoParamento")
        AsignarCadena(tipoParamento, estadoTipoParamento, Normalizado(texto), "ADIABATICO");
    else
        Muro::AsignarPropiedad(clave, texto);
}

void ParedExterior::Leer(LeerBDL* lector) {
    LeerRealBDL(lector, "ABSORPTANCE ", absortividad, estadoAbsortividad);
    Muro::Leer(lector);
}

// Header and absorptance shared by the exterior wall's writers. requisitos decides whether the
// requirements line follows; EscribirPropio passes false and so writes without it.
void ParedExterior::Lineas(FileWriter& fichero, bool requisitos) {
    Cabecera(fichero, *this, "EXTERIOR-WALL");
    LineaReal(fichero, "ABSORPTANCE", absortividad);
    if (requisitos) fichero.Printf(kRequisitos, "YES");
}

// Writes this wall's own lines first and Muro's common part after them. EscribirVariante writes
// the same own lines without the common part, and EscribirCabecera writes only the header.
void ParedExterior::Escribir(FileWriter& fichero) {
    Lineas(fichero, true);
    Muro::Escribir(fichero);
}

void ParedExterior::EscribirVariante(FileWriter& fichero) {
    Lineas(fichero, true);
}

void ParedExterior::EscribirCabecera(FileWriter& fichero) {
    Cabecera(fichero, *this, "EXTERIOR-WALL");
}

void ParedExterior::EscribirPropio(FileWriter& fichero) {
    Lineas(fichero, false);
}

// Muro's part is copied first. Values come through the property keys, so any ObjetoBase can be the
// source. Their states are copied, through EstadoCopiado, only when the source is also an exterior
// wall.
void ParedExterior::CopiarDe(const ObjetoBase& otro) {
    Muro::CopiarDe(otro);
    otro.ObtenerReal("Absortividad", absortividad);
    otro.ValorPropiedad("TipoParamento", tipoParamento);
    if (const auto* pared = dynamic_cast<const ParedExterior*>(&otro)) {
        estadoAbsortividad = EstadoCopiado(pared->estadoAbsortividad);
        estadoTipoParamento = EstadoCopiado(pared->estadoTipoParamento);
    }
}

// ---- Muro interior ----

ParedInterior::ParedInterior(const AnsiString& nombre) : Muro(nombre) {
    tipo = TIPO_MURO_INTERIOR;
}

void ParedInterior::ValorPropiedad(const AnsiString& clave, AnsiString& valor) const {
    if (clave == "TipoParamento")
        valor = tipoParamento;
    else if (clave == "Vecino")
        valor = vecino;
    else
        Muro::ValorPropiedad(clave, valor);
}

void ParedInterior::ObtenerEstado(const AnsiString& clave, EstadoValor& estado) const {
    if (clave == "TipoParamento")
        estado = estadoTipoParamento;
    else if (clave == "Vecino")
        estado = estadoVecino;
    else
        Muro::ObtenerEstado(clave, estado);
}

// The neighbour falls back to "Ninguno", the same text EscribirVariante tests before writing
// NEXT-TO.
void ParedInterior::AsignarPropiedad(const AnsiString& clave, const AnsiString& texto) {
    if (clave == "TipoParamento")
        AsignarCadena(tipoParamento, estadoTipoParamento, Normalizado(texto), "ADIABATICO");
    else if (clave == "Vecino")
        AsignarCadena(vecino, estadoVecino, texto, "Ninguno");
    else
        Muro::AsignarPropiedad(clave, texto);
}

// Both spellings of adiabatic and standard are accepted, and any other word, PARTY_WALL included,
// becomes MEDIANERA. The type's state becomes ESTADO_FICHERO only when the key was read; otherwise
// the type keeps its value.
void ParedInterior::Leer(LeerBDL* lector) {
    AnsiString texto;
    if (lector != nullptr && LeerTextoBDL(*lector, "INT-WALL-TYPE ", texto)) {
        if (texto == "ADIABATIC" || texto == "ADIABATICO")
            tipoParamento = "ADIABATICO";
        else if (texto == "STANDARD" || texto == "ESTANDAR")
            tipoParamento = "ESTANDAR";
        else
            tipoParamento = "MEDIANERA";
        estadoTipoParamento = ESTADO_FICHERO;
    }
    // NEXT-TO is read only after the type is settled and only when it is not MEDIANERA. This
    // matches EscribirVariante, which never writes a neighbour for a party wall.
    if (!(tipoParamento == "MEDIANERA")) LeerCadenaBDL(lector, "NEXT-TO ", vecino, estadoVecino);
    Muro::Leer(lector);
}

void ParedInterior::EscribirVariante(FileWriter& fichero) {
    Cabecera(fichero, *this, "INTERIOR-WALL");
    const char* const linea = "                  INT-WALL-TYPE = %s  \n";
    const char* const siguiente = "                  NEXT-TO       = \"%s\"  \n";
    // Maps the type back to the file's words. ADIABATICO is written as ADIABATIC and MEDIANERA as
    // PARTY_WALL; any other stored text, including one set through AsignarPropiedad, is written as
    // STANDARD. An adiabatic wall writes NEXT-TO only when the neighbour is not "Ninguno", and a
    // standard one only when its state is not ESTADO_DEFECTO.
    if (tipoParamento == "ADIABATICO") {
        fichero.Printf(linea, "ADIABATIC");
        if (!(vecino == "Ninguno")) fichero.Printf(siguiente, vecino.c_str());
    } else if (tipoParamento == "MEDIANERA") {
        fichero.Printf(linea, "PARTY_WALL");
    } else {
        fichero.Printf(linea, "STANDARD");
        if (estadoVecino != ESTADO_DEFECTO) fichero.Printf(siguiente, vecino.c_str());
    }
    // The interior wall is the only variant whose requirements answer follows a flag,
    // requisitosMinimos.
    fichero.Printf(kRequisitos, requisitosMinimos ? "YES" : "NO");
}

void ParedInterior::Escribir(FileWriter& fichero) {
    EscribirVariante(fichero);
    Muro::Escribir(fichero);
}

void ParedInterior::EscribirCabecera(FileWriter& fichero) {
    Cabecera(fichero, *this, "INTERIOR-WALL");
}

void ParedInterior::EscribirPropio(FileWriter& fichero) {
    EscribirVariante(fichero);
}

// As for the exterior wall, the values come by key from any source, while their states are copied
// only from another interior wall.
void ParedInterior::CopiarDe(const ObjetoBase& otro) {
    Muro::CopiarDe(otro);
    otro.ValorPropiedad("TipoParamento", tipoParamento);
    otro.ValorPropiedad("Vecino", vecino);
    if (const auto* pared = dynamic_cast<const ParedInterior*>(&otro)) {
        estadoTipoParamento = EstadoCopiado(pared->estadoTipoParamento);
        estadoVecino = EstadoCopiado(pared->estadoVecino);
    }
}

// ---- Muro en contacto con el terreno ----

ParedContactoTerreno::ParedContactoTerreno(const AnsiString& nombre) : Muro(nombre) {
    tipo = TIPO_MURO_TERRENO;
}

// "Profundidad" as text is not the stored profundidad but the lowest Z among the wall's vertices,
// with one decimal. For example, Z values of -2.5, 0 and 3 give "-2.5".
void ParedContactoTerreno::ValorPropiedad(const AnsiString& clave, AnsiString& valor) const {
    if (!(clave == "Profundidad")) {
        Muro::ValorPropiedad(clave, valor);
        return;
    }
    // The search starts at 1000, so a wall without vertices, or with every Z above 1000, gives
    // "1000.0".
    float minimo = 1000.0f;
    for (int i = 0; i < Vertices().NumeroPuntos(); ++i)
        minimo = std::min(minimo, Vertices().Z(i));
    valor = FormatFloat("0.0", minimo);
}

// Unlike ValorPropiedad, this gives the stored profundidad, and CopiarDe copies that value rather
// than the vertices' lowest Z.
void ParedContactoTerreno::ObtenerReal(const AnsiString& clave, float& valor) const {
    if (clave == "Profundidad")
        valor = profundidad;
    else
        Muro::ObtenerReal(clave, valor);
}

void ParedContactoTerreno::ObtenerEstado(const AnsiString& clave, EstadoValor& estado) const {
    if (clave == "Profundidad")
        estado = estadoProfundidad;
    else
        Muro::ObtenerEstado(clave, estado);
}

void ParedContactoTerreno::AsignarPropiedad(const AnsiString& clave, const AnsiString& texto) {
    if (clave == "Profundidad")
        AsignarReal(profundidad, estadoProfundidad, texto, -100.0f, 100.0f, 0.0f);
    else
        Muro::AsignarPropiedad(clave, texto);
}

void ParedContactoTerreno::Leer(LeerBDL* lector) {
    LeerRealBDL(lector, "Z-GROUND", profundidad, estadoProfundidad);
    Muro::Leer(lector);
}

// The underground wall always ends its own lines with the requirements line set to YES.
void ParedContactoTerreno::Lineas(FileWriter& fichero) {
    Cabecera(fichero, *this, "UNDERGROUND-WALL");
    LineaReal(fichero, "Z-GROUND", profundidad);
    fichero.Printf(kRequisitos, "YES");
}

void ParedContactoTerreno::Escribir(FileWriter& fichero) {
    Lineas(fichero);
    Muro::Escribir(fichero);
}

void ParedContactoTerreno::EscribirVariante(FileWriter& fichero) {
    Lineas(fichero);
}

void ParedContactoTerreno::EscribirCabecera(FileWriter& fichero) {
    Cabecera(fichero, *this, "UNDERGROUND-WALL");
}

// Unlike the other walls, EscribirPropio calls Escribir here, so it also writes Muro's common
// part.
void ParedContactoTerreno::EscribirPropio(FileWriter& fichero) {
    Escribir(fichero);
}

void ParedContactoTerreno::CopiarDe(const ObjetoBase& otro) {
    Muro::CopiarDe(otro);
    otro.ObtenerReal("Profundidad", profundidad);
    if (const auto* pared = dynamic_cast<const ParedContactoTerreno*>(&otro))
        estadoProfundidad = EstadoCopiado(pared->estadoProfundidad);
}

// ---- Muro Trombe ----

ParedTrombe::ParedTrombe(const AnsiString& nombre) : Muro(nombre) {
    tipo = TIPO_MURO_TROMBE;
}

void ParedTrombe::ValorPropiedad(const AnsiString& clave, AnsiString& valor) const {
    if (clave == "Absortividad")
        valor = FormatFloat("0.00", absortividad);
    else if (clave == "Caudal aire")
        valor = FormatFloat("0.00", caudal);
    else if (clave == "Acristalamiento")
        valor = acristalamiento;
    else if (clave == "Tipo trombe")
        valor = tipoTrombe;
    else
        Muro::ValorPropiedad(clave, valor);
}

void ParedTrombe::ObtenerReal(const AnsiString& clave, float& valor) const {
    if (clave == "Absortividad")
        valor = absortividad;
    else if (clave == "Caudal aire")
        valor = caudal;
    else
        Muro::ObtenerReal(clave, valor);
}

void ParedTrombe::ObtenerEstado(const AnsiString& clave, EstadoValor& estado) const {
    if (clave == "Absortividad")
        estado = estadoAbsortividad;
    else if (clave == "Caudal aire")
        estado = estadoCaudal;
    else if (clave == "Acristalamiento")
        estado = estadoAcristalamiento;
    else if (clave == "Tipo trombe")
        estado = estadoTipoTrombe;
    else
        Muro::ObtenerEstado(clave, estado);
}

void ParedTrombe::AsignarPropiedad(const AnsiString& clave, const AnsiString& texto) {
    if (clave == "Absortividad")
        AsignarReal(absortividad, estadoAbsortividad, texto, 0.0f, 1.0f, 0.3f);
    else if (clave == "Caudal aire")
        AsignarReal(caudal, estadoCaudal, texto, 0.0f, 10000.0f, 0.0f);
    else if (clave == "Acristalamiento")
        AsignarCadena(acristalamiento, estadoAcristalamiento, texto, "Ninguno");
    else if (clave == "Tipo trombe")
        AsignarCadena(tipoTrombe, estadoTipoTrombe, texto, "Ninguno");
    else
        Muro::AsignarPropiedad(clave, texto);
}

// Glass and Trombe type are read as plain strings. The loop then turns the four known record words
// into internal names, for example OUT-IN into FUERA-DENTRO. An unknown word stays as read, and
// PalabraTrombe will quote it when writing.
void ParedTrombe::Leer(LeerBDL* lector) {
    LeerRealBDL(lector, "ABSORPTANCE ", absortividad, estadoAbsortividad);
    LeerRealBDL(lector, "AIR-FLOW-RATE", caudal, estadoCaudal);
    LeerCadenaBDL(lector, "GLASS-TYPE", acristalamiento, estadoAcristalamiento);
    LeerCadenaBDL(lector, "TYPE-TROMBE", tipoTrombe, estadoTipoTrombe);
    for (const auto& [interno, palabra] : kTiposTrombe)
        if (tipoTrombe == palabra) tipoTrombe = interno;
    Muro::Leer(lector);
}

// GLASS-TYPE is written in quotes exactly as stored, and TYPE-TROMBE goes through PalabraTrombe,
// so "DENTRO-FUERA" is written as IN-OUT. No requirements line is written here.
void ParedTrombe::Lineas(FileWriter& fichero) {
    Cabecera(fichero, *this, "TROMBE-WALL");
    LineaReal(fichero, "ABSORPTANCE", absortividad);
    LineaReal(fichero, "AIR-FLOW-RATE", caudal);
    fichero.Printf("                  GLASS-TYPE    = \"%s\"\n", acristalamiento.c_str());
    fichero.Printf("                  TYPE-TROMBE   = %s\n", PalabraTrombe(tipoTrombe).c_str());
}

// The check runs after writing, so the record is written even with a missing glass or polygon; the
// check only reports.
void ParedTrombe::Escribir(FileWriter& fichero) {
    Lineas(fichero);
    Muro::Escribir(fichero);
    ComprobarTrombe();
}

void ParedTrombe::EscribirVariante(FileWriter& fichero) {
    Lineas(fichero);
    ComprobarTrombe();
}

// Exports the Trombe wall as an EXTERIOR-WALL header followed by a ".." line, with none of its own
// values; the reference check runs first.
void ParedTrombe::Exportar(FileWriter& fichero) {
    ComprobarTrombe();
    Cabecera(fichero, *this, "EXTERIOR-WALL");
    fichero.Printf("                      ..\n");
}

// Both checks always run, so one call can report two errors. The glass fails when it is "Ninguno",
// when the program's glazing list is unavailable, or when no glazing has that full name. The
// polygon is checked only when it is set and not "Ninguno". The log gets a single state for the
// Trombe type: "mal" if either check failed, otherwise "bien".
void ParedTrombe::ComprobarTrombe() {
    FicheroLog* log = FicheroLog::Instancia();
    bool bien = true;
    bdAcristalamientos* acristalamientos = bdAcristalamientos::Instancia(LISTA_PROGRAMA);
    if (acristalamiento == "Ninguno" || acristalamientos == nullptr ||
        acristalamientos->BuscarPorNombreCompleto(acristalamiento) == nullptr) {
        Error::Instancia()->ReferenciaInexistente(TIPO_MURO_TROMBE, TIPO_ACRISTALAMIENTO,
                                                  ObtenerNombre(), acristalamiento);
        bien = false;
    }
    AnsiString poligono;
    ValorPropiedad("Poligono", poligono);
    if (!poligono.IsEmpty() && !(poligono == "Ninguno") &&
        bdPoligonos::Instancia()->Buscar(poligono) == nullptr) {
        Error::Instancia()->ReferenciaInexistente(TIPO_MURO_TROMBE, TIPO_POLIGONO, ObtenerNombre(),
                                                  poligono);
        bien = false;
    }
    log->PonerEstado(TIPO_MURO_TROMBE, bien ? "bien" : "mal");
}

// Absorptance and air flow are read as floats and glass and type as text. States are copied only
// when the source is also a Trombe wall.
void ParedTrombe::CopiarDe(const ObjetoBase& otro) {
    Muro::CopiarDe(otro);
    otro.ObtenerReal("Absortividad", absortividad);
    otro.ObtenerReal("Caudal aire", caudal);
    otro.ValorPropiedad("Acristalamiento", acristalamiento);
    otro.ValorPropiedad("Tipo trombe", tipoTrombe);
    if (const auto* pared = dynamic_cast<const ParedTrombe*>(&otro)) {
        estadoAbsortividad = EstadoCopiado(pared->estadoAbsortividad);
        estadoCaudal = EstadoCopiado(pared->estadoCaudal);
        estadoAcristalamiento = EstadoCopiado(pared->estadoAcristalamiento);
        estadoTipoTrombe = EstadoCopiado(pared->estadoTipoTrombe);
    }
}
