/*
 * Implements the layered opaque enclosure, which holds two parallel lists: material names and
 * thickness texts, one entry per layer. Leer and LeerAbreviadoCapas fill the lists, and
 * AjustarEspesores makes the thickness list match the layer count. Leer also creates any missing
 * material in the material base of the database that owns the enclosure. Material lookups go
 * through the base pointer set by PonerMateriales, so they find nothing until it is set. Writers,
 * exporters and the report all read the same lists. A layer's thickness can be replaced by 0.005
 * (SeGuardaOtro), and that value is what the record, ObtenerLista, the total thickness and the
 * report use.
 */
#include "comunes/Layers.h"

#include "comunes/DocumentoXML.h"
#include "comunes/Fabrica.h"
#include "comunes/FicheroLog.h"
#include "comunes/Idioma.h"
#include "comunes/LeerBDL.h"
#include "comunes/PiezasRegistro.h"
#include "comunes/Util.h"
#include "comunes/bdCerramientos.h"
#include "comunes/bdMateriales.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/base/numbers.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// El espesor con que nace un material: el de una capa cuyo material no se encuentra.
constexpr float kEspesorMaterialNuevo = 0.1f;
// Lo que se escribe en lugar de un espesor no positivo (salvo en la última capa), y por eso
// lo que se muestra y se calcula para esa capa.
constexpr float kEspesorMinimoEscrito = 0.005f;
// Las resistencias superficiales, interior y exterior, juntas.
constexpr float kResistenciasSuperficiales = 0.17f;
// La resistencia de una capa de conductividad 0: la que calcula el propio material.
constexpr float kResistenciaSinConductividad = 10.0f;

// El material de ese nombre en la base, aunque se llame como ella; nulo si no está.
ObjetoBase* MaterialEn(bdMateriales* base, const AnsiString& nombre) {
    if (base == nullptr) return nullptr;
    ObjetoBase* material = base->BuscarEnHijos(nombre);
    // A child of another type counts as not found, so callers only ever get a material.
    if (material == nullptr || material->ObtenerTipo() != TIPO_MATERIAL) return nullptr;
    return material;
}

// Las dos partes como "%s" escribe su texto junto: hasta el primer cero. Falso si lo había.
bool Seguidas(FileWriter::Run& r, const AnsiString& parte, const AnsiString& otra) {
    // Each part is written only up to its first zero byte, and a zero stops everything after it.
    // For example, parts "A\0B" and "C" write only "A" and return false.
    for (const AnsiString* texto : {&parte, &otra}) {
        const size_t largo = std::strlen(texto->c_str());
        r.Bytes(texto->c_str(), largo);
        if (largo < texto->str().size()) return false;
    }
    return true;
}

// Como "%s" escribe el texto junto ya entre comillas: un cero se lleva la de cierre.
void EntreComillas(FileWriter::Run& r, const AnsiString& parte,
                   const AnsiString& otra = AnsiString()) {
    r << '"';
    // The closing quote is written only when neither part held a zero, so a truncated name is left
    // unclosed.
    if (Seguidas(r, parte, otra)) r << '"';
}

// Los puestos de las palabras clave del registro.
enum Clave : size_t { kGrupo, kDumvat, kMateriales, kEspesores, kLibreria, kUtil };

// The order must match enum Clave, because CamposBDL finds each field by its position here. The
// trailing spaces are part of each key.
const ClavesBDL& Claves() {
    static const ClavesBDL claves{"GROUP ",     "NAME_DUMVAT ", "MATERIAL ",
                                  "THICKNESS ", "LIBRARY ",     "UTIL "};
    return claves;
}

} // namespace

Layers::Layers(const AnsiString& nombre) : ObjetoBase(nombre) {
    tipo = TIPO_CERRAMIENTO;
    grupo = "Otro";
    nombreCompleto = "";
    utilizado = false;
    libreria = false;
}

void Layers::ValorPropiedad(const AnsiString& clave, AnsiString& valor) const {
    // Shared keys are answered first. An unknown key leaves valor untouched.
    if (ValorComun(clave, valor)) return;
    if (clave == "Numero materiales")
        valor = IntToStr(nombresMateriales.GetCount());
    else if (clave == "Ifr")
        valor = FloatToStr(ifr);
}

void Layers::ObtenerReal(const AnsiString& clave, float& valor) const {
    if (clave == "Ifr") {
        valor = ifr;
    } else if (clave == "Espesor") {
        // The total uses the saved thickness of each layer. Layers 0, 0.2 and 0 give 0.005 + 0.2 +
        // 0 = 0.205, because only a layer that is not the last is raised to 0.005.
        float total = 0.0f;
        for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa)
            total += EspesorGuardado(capa);
        valor = total;
    }
}

void Layers::ObtenerEntero(const AnsiString& clave, int& valor) const {
    if (clave == "Numero materiales") valor = nombresMateriales.GetCount();
}

void Layers::ObtenerLogico(const AnsiString& clave, bool& valor) const {
    if (clave == "Vertical")
        valor = vertical;
    else if (clave == "Utilizado")
        valor = utilizado;
}

void Layers::ObtenerEstado(const AnsiString& clave, EstadoValor& estado) const {
    if (EstadoComun(clave, estado)) return;
    if (clave == "Ifr") estado = estadoIfr;
}

void Layers::ObtenerLista(const AnsiString& clave, TStrings& lista) const {
    // Walks the thickness list, not the material list, so a layer without thickness text adds
    // nothing here.
    if (clave == "Materiales")
        CopiarCadenas(nombresMateriales, lista);
    else if (clave == "Espesores")
        for (int capa = 0; capa < espesores.GetCount(); ++capa)
            lista.Add(SeGuardaOtro(capa) ? TextoEspesor(kEspesorMinimoEscrito)
                                         : espesores.GetStrings(capa));
}

void Layers::AsignarPropiedad(const AnsiString& clave, const AnsiString& texto) {
    AsignarComun(clave, texto,
                 {.grupoDefecto = "Grupo defecto", .nombreCompletoDefecto = "Nombre defecto"});
}

void Layers::PonerLogico(const AnsiString& clave, bool valor) {
    if (clave == "Vertical") {
        vertical = valor;
    } else if (clave == "Utilizado") {
        utilizado = valor;
        // Materials are looked up in the base set by PonerMateriales. A name that is not there is
        // skipped, and the flag is still set on the enclosure.
        for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa)
            if (ObjetoBase* material = BuscarMaterial(NombreMaterial(capa)))
                material->PonerLogico("Utilizado", valor);
    }
}

void Layers::PonerLista(const AnsiString& clave, const TStrings& lista) {
    if (clave == "Materiales")
        nombresMateriales.Assign(lista);
    else if (clave == "Espesores")
        espesores.Assign(lista);
}

AnsiString Layers::TextoEspesor(float espesor) {
    AnsiString texto = FormatFloat("0.000", espesor);
    // The millimetre text is parsed back to see whether rounding erased a positive thickness.
    // 0.0004 gives "0.000", which parses to 0, so it is rewritten as "0.0004". 0.0006 gives
    // "0.001" and is kept.
    float redondeado = 0.0f;
    AFlotante(redondeado, texto);
    // A la micra, como escribe el fichero ("%f"): al milímetro sería 0, y se guardaría 0,005.
    if (espesor > 0.0f && redondeado <= 0.0f) texto = FormatFloat("0.000###", espesor);
    return texto;
}

void Layers::Leer(LeerBDL* lector) {
    // Without a reader nothing changes, not even the name state.
    if (lector == nullptr) return;
    estadoNombre = ESTADO_FICHERO;
    // Both lists are emptied first, so a reread never keeps layers from before.
    Vaciar();

    const CamposBDL campos(*lector, Claves());
    // A sink for states that this record does not keep (name for the sibling program, materials).
    EstadoValor sinEstado = ESTADO_DEFECTO;
    LeerCadenaBDL(campos, kGrupo, grupo, estadoGrupo);
    LeerCadenaBDL(campos, kDumvat, nombreDumvat, sinEstado);
    if (grupo.IsEmpty()) grupo = "Otro";

    LeerListaBDL(campos, kMateriales, nombresMateriales, sinEstado);
    std::vector<float> leidos;
    // A negative result means no THICKNESS list was read. AjustarEspesores reports that case
    // separately from a short list.
    bool hayEspesores = campos.LeerListaReales(kEspesores, leidos) >= 0;

    if (LeerSiBDL(campos, kLibreria)) MarcarLibreria();
    // A missing UTIL field leaves the enclosure as not used.
    utilizado = LeerSiBDL(campos, kUtil);

    CompletarMateriales(nombresMateriales);
    // Los espesores que falten se toman de los materiales, ya completos en la base.
    AjustarEspesores(leidos, hayEspesores, nullptr, MaterialesCompartidos());
}

void Layers::LeerAbreviadoCapas(LeerBDL* lector) {
    if (lector == nullptr) return;
    estadoNombre = ESTADO_FICHERO;
    Vaciar();
    EstadoValor sinEstado = ESTADO_DEFECTO;
    LeerListaBDL(lector, "MAT", nombresMateriales, sinEstado);
    std::vector<float> leidos;
    bool hayEspesores = lector->LeerListaReales("TH", leidos) >= 0;
    // Short-form thicknesses keep four decimals instead of TextoEspesor. No first base is given,
    // so missing ones come only from the own material base. No materials are created in this path.
    AjustarEspesores(leidos, hayEspesores, "0.0000", nullptr);
    LeerRealBDL(lector, "I-F-R", ifr, estadoIfr);
}

void Layers::AjustarEspesores(const std::vector<float>& leidos, bool hayLista, const char* formato,
                              bdMateriales* primera) {
    const int capas = nombresMateriales.GetCount();
    const int numeros = static_cast<int>(leidos.size());
    espesores.Clear();
    for (int capa = 0; capa < capas; ++capa) {
        float espesor =
            capa < numeros ? leidos[capa] : EspesorDeMaterial(NombreMaterial(capa), primera);
        espesores.Add(formato ? FormatFloat(formato, espesor) : TextoEspesor(espesor));
    }
    int sinEspesor = 0;
    // Counted on the texts just built, so the last layer is never counted. Texts "0.000", "0.1",
    // "0.000" give 1.
    for (int capa = 0; capa < capas; ++capa)
        if (SeGuardaOtro(capa)) ++sinEspesor;
    if (sinEspesor > 0) {
        AnsiString aviso;
        aviso.sprintf("%s con %d capas de espesor 0 o menos: se muestran, se calculan y se "
                      "guardan con 0,005 m.",
                      ObtenerNombre().c_str(), sinEspesor);
        FicheroLog::Instancia()->AnadirError(TIPO_CERRAMIENTO, aviso);
    }

    // An empty record (no layers, no numbers) logs nothing about counts.
    if (capas == 0 && numeros == 0) return;
    AnsiString aviso;
    // A missing list is reported before any count mismatch. A list whose length equals the layer
    // count leaves aviso empty, so nothing is logged.
    if (!hayLista)
        aviso.sprintf("%s sin espesores: cada capa toma el de su material.",
                      ObtenerNombre().c_str());
    else if (numeros < capas)
        aviso.sprintf("%s con %d espesores para %d capas: las que faltan toman el de su material.",
                      ObtenerNombre().c_str(), numeros, capas);
    else if (numeros > capas)
        aviso.sprintf("%s con %d espesores para %d capas: se descartan los que sobran.",
                      ObtenerNombre().c_str(), numeros, capas);
    if (!aviso.IsEmpty()) FicheroLog::Instancia()->AnadirError(TIPO_CERRAMIENTO, aviso);
}

float Layers::EspesorDeMaterial(const AnsiString& nombre, bdMateriales* primera) const {
    // The given base is tried first, then the own one. A material found in neither gives 0.1.
    ObjetoBase* material = MaterialEn(primera, nombre);
    if (material == nullptr) material = BuscarMaterial(nombre);
    float espesor = kEspesorMaterialNuevo;
    if (material != nullptr) material->ObtenerReal("Espesor", espesor);
    return espesor;
}

bool Layers::SeGuardaOtro(int capa) const {
    // The last layer is exempt. With 3 layers, layer 2 at 0 stays 0, but layer 1 at -0.01 is saved
    // as 0.005.
    return capa + 1 < nombresMateriales.GetCount() && Espesor(capa) <= 0.0f;
}

float Layers::EspesorGuardado(int capa) const {
    return SeGuardaOtro(capa) ? kEspesorMinimoEscrito : Espesor(capa);
}

float Layers::Espesor(int capa) const {
    // A layer past the end of the thickness list takes its material's thickness from the own base
    // only.
    if (capa >= espesores.GetCount()) return EspesorDeMaterial(NombreMaterial(capa), nullptr);
    // Un texto que no es un número cuenta como 0.
    float espesor = 0.0f;
    AFlotante(espesor, espesores.GetStrings(capa));
    return espesor;
}

bdMateriales* Layers::MaterialesCompartidos() const {
    // Los de la base de datos de su base de cerramientos, no los de otra abierta.
    if (auto* base = dynamic_cast<bdCerramientos*>(ObtenerDueno()))
        return base->MaterialesPropios();
    // Any other owner, or none, yields no base, and CompletarMateriales then does nothing.
    auto* base = dynamic_cast<bdLibreria*>(ObtenerDueno());
    if (base == nullptr) return nullptr;
    return bdMateriales::Instancia(base->ObtenerTipoLista());
}

void Layers::CompletarMateriales(const TStrings& nombres) {
    bdMateriales* compartida = MaterialesCompartidos();
    if (compartida == nullptr) return;
    for (int i = 0; i < nombres.GetCount(); ++i) {
        const AnsiString nombre = nombres.GetStrings(i);
        // Una capa sin nombre de material no tiene material que crear.
        if (nombre.IsEmpty() || MaterialEn(compartida, nombre) != nullptr) continue;
        // The material is looked up by the name the base returns from creation.
        AnsiString creado = compartida->CrearElementoNumerado(nombre, TIPO_MATERIAL, false);
        ObjetoBase* nuevo = MaterialEn(compartida, creado);
        // When the shared base is the own base, the name was just missing there, so there is
        // nothing to copy from.
        if (nuevo == nullptr || compartida == materiales) continue;
        // Values are copied from the own base's material of the same name, if it has one.
        // Otherwise the new material keeps its default values.
        if (const ObjetoBase* original = BuscarMaterial(nombre)) nuevo->CopiarDe(*original);
    }
}

void Layers::MarcarMaterialesUtilizados() {
    for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa)
        if (ObjetoBase* material = BuscarMaterial(NombreMaterial(capa)))
            material->PonerLogico("Utilizado al guardar", true);
}

ObjetoBase* Layers::BuscarMaterial(const AnsiString& nombre) const {
    return MaterialEn(materiales, nombre);
}

void Layers::EscribirRegistro(FileWriter& fichero, const AnsiString& prefijo, bool invertido) {
    const int capas = nombresMateriales.GetCount();
    // Without layers not even the header is written.
    if (capas == 0) return;
    // La capa que va en el puesto k de la lista escrita.
    auto capaEn = [&](int k) { return invertido ? capas - 1 - k : k; };

    // Lo que se guarda en una base marca sus materiales como utilizados (si la base no lo
    // ha hecho ya para todos).
    auto* base = dynamic_cast<bdCerramientos*>(ObtenerDueno());
    // Marking happens only on the direct pass, so EscribirVariante marks each material once.
    if (!invertido && (base == nullptr || !base->MaterialesMarcados()))
        MarcarMaterialesUtilizados();

    FileWriter::Run r(fichero);
    // The written name is prefijo followed by the name, so the inverted copy is named "I_" plus
    // the name.
    EntreComillas(r, prefijo, ObtenerNombre());
    r << " = LAYERS\n    GROUP        = \"" << grupo << "\"\n    NAME_DUMVAT = \"";
    // The name for the sibling program gets the same prefix.
    Seguidas(r, prefijo, nombreDumvat);
    r << "\"\n    MATERIAL     = (";
    for (int k = 0; k < capas; ++k) {
        EntreComillas(r, NombreMaterial(capaEn(k)));
        r << (k + 1 < capas ? ',' : ')');
    }
    // Los espesores como "%f", el último como "%14.7g".
    r << "\n    THICKNESS = (";
    for (int k = 0; k < capas; ++k) {
        const double espesor = Espesor(capaEn(k));
        r << ' ';
        // The exemption follows the written position k. In the inverted copy, the original first
        // layer is the one written as read, even if it is 0 or less.
        if (k + 1 < capas)
            r.RealF(espesor > 0.0 ? espesor : kEspesorMinimoEscrito, 0, 6) << ',';
        else
            r.RealG(espesor, 14, 7) << ')';
    }
    r << "\n    LIBRARY       =  ";
    r.Text(SiNo(libreria)) << "\n    UTIL          =  ";
    r.Text(SiNo(utilizado)) << "\n..\n";
}

void Layers::Escribir(FileWriter& fichero) {
    EscribirRegistro(fichero, "", false);
}

void Layers::EscribirVariante(FileWriter& fichero) {
    EscribirRegistro(fichero, "", false);
    // The inverted copy always follows the direct record.
    EscribirRegistro(fichero, "I_", true);
}

void Layers::EscribirSinLibreria(FileWriter& fichero, int) {
    Escribir(fichero);
}

void Layers::CapasEnBase(std::vector<AnsiString>& nombresDumvat,
                         std::vector<float>& espesoresCapas) const {
    // Layers whose material is missing are dropped together with their thickness, so both vectors
    // stay the same length. The thickness is the one read, not the 0.005 substitute.
    for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa) {
        if (const ObjetoBase* material = BuscarMaterial(NombreMaterial(capa))) {
            AnsiString nombre;
            material->ValorPropiedad("Dumvat", nombre);
            nombresDumvat.push_back(nombre);
            espesoresCapas.push_back(Espesor(capa));
        }
    }
}

void Layers::ListarNombresDumvat(TStrings& lista) const {
    std::vector<AnsiString> nombres;
    std::vector<float> espesoresCapas;
    // The thicknesses are collected only because CapasEnBase returns both lists, and they are
    // discarded here.
    CapasEnBase(nombres, espesoresCapas);
    for (const AnsiString& nombre : nombres)
        lista.Add(nombre);
}

void Layers::EscribirCapasExportadas(FileWriter& fichero, const AnsiString& nombre,
                                     const std::vector<AnsiString>& nombres,
                                     const std::vector<float>& espesoresCapas) {
    const size_t capas = nombres.size();
    fichero.Printf("\"%s\" = LAYERS\n", nombre.c_str());
    fichero.Printf("    MATERIAL = (");
    for (size_t k = 0; k < capas; ++k)
        fichero.Printf(k + 1 < capas ? "\"%s\",\n " : "\"%s\")\n", nombres[k].c_str());
    fichero.Printf("    THICKNESS = (");
    for (size_t k = 0; k < capas; ++k)
        fichero.Printf(k + 1 < capas ? "%.3f, " : "%.3f)\n",
                       static_cast<double>(espesoresCapas[k]));
    fichero.Printf("..\n");
}

void Layers::Exportar(FileWriter& fichero) {
    if (!utilizado) return;
    // Solo las capas cuyo material está en la base, cada una con su espesor, para que las
    // dos listas del registro vayan a la par.
    std::vector<AnsiString> nombres;
    std::vector<float> espesoresCapas;
    CapasEnBase(nombres, espesoresCapas);
    if (nombres.empty()) return;

    const AnsiString& nombre = ObtenerNombre();
    EscribirCapasExportadas(fichero, nombre, nombres, espesoresCapas);
    // The inverted copy reverses both vectors together, so each name keeps its own thickness.
    EscribirCapasExportadas(fichero, "I_" + nombre,
                            std::vector<AnsiString>(nombres.rbegin(), nombres.rend()),
                            std::vector<float>(espesoresCapas.rbegin(), espesoresCapas.rend()));
    // One CONSTRUCTION per LAYERS record, named after it with "-C" and pointing to it by name.
    for (const AnsiString& construccion : {nombre, "I_" + nombre}) {
        fichero.Printf("    \"%s-C\" =  CONSTRUCTION\n", construccion.c_str());
        fichero.Printf("    TYPE   = LAYERS  \n");
        fichero.Printf("    LAYERS = \"%s\" \n", construccion.c_str());
        fichero.Printf("    ..\n");
    }
}

void Layers::EscribirXML(DocumentoXML& documento, IXMLNode* padre) {
    IXMLNode* nodo = documento.NuevoNodo(padre, "Layer");
    documento.PonerAtributo(nodo, "name", ObtenerNombre());
    for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa) {
        IXMLNode* material = documento.NuevoNodo(nodo, "Material");
        NodoConTexto(documento, material, "name", NombreMaterial(capa));
        // The stored text is written as is, with no 0.005 substitute. A layer without text gets
        // its material's thickness, formatted.
        AnsiString espesor =
            capa < espesores.GetCount() ? espesores.GetStrings(capa) : TextoEspesor(Espesor(capa));
        NodoConTexto(documento, material, "thickness", espesor);
    }
    NodoConTexto(documento, nodo, "library", SiNo(libreria));
    NodoConTexto(documento, nodo, "util", SiNo(utilizado));
    NodoConTexto(documento, nodo, "group", grupo);
    NodoConTexto(documento, nodo, "nameDumvat", nombreDumvat);
}

void Layers::CopiarDe(const ObjetoBase& otro) {
    // Copying onto itself would empty the lists and then read them back empty, so it returns
    // first.
    if (&otro == this) return;
    // Layers::ObtenerLista appends, so without this the copied layers would follow the existing
    // ones.
    Vaciar();
    otro.ObtenerLista("Materiales", nombresMateriales);
    otro.ObtenerReal("Ifr", ifr);
    otro.ValorPropiedad("Grupo", grupo);
    otro.ValorPropiedad("Nombre completo", nombreCompleto);
    otro.ObtenerLogico("Utilizado", utilizado);
    otro.ValorPropiedad("Dumvat", nombreDumvat);
    // The thicknesses copied are the saved ones, so a 0.005 substitute becomes real text in the
    // copy.
    otro.ObtenerLista("Espesores", espesores);
    // The library mark is only ever set here, never cleared.
    if (otro.EsLibreria()) MarcarLibreria();
}

void Layers::PonerMateriales(bdMateriales* base) {
    materiales = base;
}

bool Layers::Utiliza(const AnsiString& nombre) const {
    for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa)
        if (nombresMateriales.GetStrings(capa) == nombre) return true;
    return false;
}

void Layers::InformeCapas(TStrings& fila, TStrings& columnaMateriales, TStrings& columnaEspesores) {
    // Layers whose material is missing add nothing to any column or to the resistance.
    if (!utilizado) return;
    fila.Add(ObtenerNombre());
    float resistencia = 0.0f;
    for (int capa = 0; capa < nombresMateriales.GetCount(); ++capa) {
        const AnsiString nombre = NombreMaterial(capa);
        const ObjetoBase* material = BuscarMaterial(nombre);
        if (material == nullptr) continue;
        columnaMateriales.Add(nombre);
        AnsiString tipologia;
        material->ValorPropiedad("Tipologia", tipologia);
        if (tipologia == "PROPIEDADES") {
            const float espesor = EspesorGuardado(capa);
            float conductividad = 0.0f;
            material->ObtenerReal("Conductividad", conductividad);
            // A PROPIEDADES layer adds thickness divided by conductivity, and one with
            // conductivity 0 adds 10. Other kinds add their own "Resistencia" and show "0.000" as
            // thickness.
            resistencia +=
                conductividad == 0.0f ? kResistenciaSinConductividad : espesor / conductividad;
            columnaEspesores.Add(TextoEspesor(espesor));
        } else {
            float propia = 0.0f;
            material->ObtenerReal("Resistencia", propia);
            resistencia += propia;
            columnaEspesores.Add("0.000");
        }
    }
    resistencia += kResistenciasSuperficiales;
    // One layer of 0.2 m with conductivity 0.5 gives R = 0.4 + 0.17 = 0.57 and U = 1/0.57, written
    // as "1.75".
    fila.Add(FormatFloat("0.00", 1.0f / resistencia));
    fila.Add("0.00");
    // The library column is added only when the language code is 2. It shows "--" for library
    // enclosures and "SI" otherwise.
    if (Idioma::Instancia()->Codigo() == 2) fila.Add(EsLibreria() ? "--" : "SI");
}

void Layers::Vaciar() {
    nombresMateriales.Clear();
    espesores.Clear();
}

void Layers::PonerNombresMateriales(const TStrings& nombres) {
    nombresMateriales.Assign(nombres);
}

AnsiString Layers::NombreMaterial(int capa) const {
    // A negative or past-the-end index gives an empty name instead of failing.
    if (capa < 0 || capa >= nombresMateriales.GetCount()) return AnsiString();
    return nombresMateriales.GetStrings(capa);
}

void Layers::CambiarNombreMaterial(int capa, const AnsiString& nombre) {
    if (capa < 0 || capa >= nombresMateriales.GetCount()) return;
    nombresMateriales.SetStrings(capa, nombre);
}

void RegistrarLayers() {
    // The factory builds a Layers with the given name for type TIPO_CERRAMIENTO.
    Fabrica::Registrar(TIPO_CERRAMIENTO,
                       [](const AnsiString& nombre) -> std::unique_ptr<ObjetoBase> {
                           return std::make_unique<Layers>(nombre);
                       });
}
