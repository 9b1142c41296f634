/*
 * Shared pieces for element records: writing YES/NO flags and child XML nodes, and reading keyword
 * text either from a LeerBDL reader by keyword or from a CamposBDL field by position. Each public
 * reader forwards to a template in the anonymous namespace. The overloaded LeerTexto lets that one
 * template body serve both sources: AnsiString copies and unquotes the text, while
 * std::string_view only views the field.
 */
#include "comunes/PiezasRegistro.h"

#include "comunes/Contenedor.h"
#include "comunes/DocumentoXML.h"
#include "comunes/LeerBDL.h"
#include "comunes/ObjetoBase.h"
#include "comunes/Util.h"

const char* SiNo(bool valor) {
    return valor ? "YES" : "NO";
}

void NodoConTexto(DocumentoXML& documento, IXMLNode* padre, const AnsiString& nombre,
                  const AnsiString& texto) {
    documento.NuevoNodoConTexto(padre, nombre, texto);
}

void NodoImagen(DocumentoXML& documento, IXMLNode* padre) {
    documento.PonerAtributo(documento.NuevoNodo(padre, "image"), "name", "picture.jpg");
}

namespace {

// El texto sin comillas tras la palabra clave: de un lector por el texto de la clave, o
// como vista, de los campos de un registro por su puesto.
bool LeerTexto(const LeerBDL& lector, const AnsiString& clave, AnsiString& texto) {
    // Any nonzero result from LeerCadena counts as not found, and the text is then left unquoted.
    if (lector.LeerCadena(clave, texto) != 0) return false;
    QuitarComillas(texto);
    return true;
}

bool LeerTexto(const CamposBDL& campos, size_t clave, std::string_view& texto) {
    return campos.Texto(clave, texto);
}

template <class Texto, class Fuente, class Clave>
bool LeerSi(const Fuente& fuente, const Clave& clave) {
    Texto texto;
    // The && short-circuits, so a missing key gives false without comparing the text.
    return LeerTexto(fuente, clave, texto) && texto == "YES";
}

template <class Texto, class Fuente, class Clave>
bool LeerLibreria(const Fuente& fuente, const Clave& libreria, const Clave& uso,
                  ObjetoBase& elemento) {
    Texto trabajo;
    if (LeerTexto(fuente, libreria, trabajo) && trabajo == "YES") elemento.MarcarLibreria();
    // The second read's result is ignored: the use is whatever the working text holds afterwards.
    LeerTexto(fuente, uso, trabajo);
    return trabajo == "YES";
}

} // namespace

bool LeerTextoBDL(const LeerBDL& lector, const AnsiString& clave, AnsiString& texto) {
    return LeerTexto(lector, clave, texto);
}

bool LeerTextoBDL(const CamposBDL& campos, size_t clave, AnsiString& texto) {
    std::string_view leido;
    if (!campos.Texto(clave, leido)) return false;
    // Copies the view into the caller's string; on failure texto is left as it was.
    texto.str().assign(leido);
    return true;
}

bool LeerSiBDL(const LeerBDL& lector, const AnsiString& clave) {
    return LeerSi<AnsiString>(lector, clave);
}

bool LeerSiBDL(const CamposBDL& campos, size_t clave) {
    return LeerSi<std::string_view>(campos, clave);
}

bool LeerLibreriaYUso(const LeerBDL& lector, ObjetoBase& elemento) {
    return LeerLibreria<AnsiString>(lector, AnsiString("LIBRARY "), AnsiString("UTIL "), elemento);
}

bool LeerLibreriaYUso(const CamposBDL& campos, size_t libreria, size_t uso, ObjetoBase& elemento) {
    return LeerLibreria<std::string_view>(campos, libreria, uso, elemento);
}

bool NombreLibreEnSuBase(const ObjetoBase& elemento, const AnsiString& nombre) {
    const auto* base = dynamic_cast<const Contenedor*>(elemento.ObtenerDueno());
    // A null cast, from no owner or an owner that is not a Contenedor, makes any name free.
    return base == nullptr || base->ContarUsos(nombre) == 0;
}
