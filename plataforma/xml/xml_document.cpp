#include "plataforma/xml/xml_document.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/base/file_errors.h"
#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/xml/xml_errors.h"
#include "plataforma/xml/xml_node.h"
#include "plataforma/xml/xml_node_list.h"
#include "plataforma/xml/xml_text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
// after tree.h, which declares what it uses
#include <libxml/dict.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// No entity, DTD or schema is ever fetched, from the network or from the disk. The
// parser options already keep it from asking; this makes sure of it.
xmlParserInputPtr NingunaEntidadExterna(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void IniciarLibxml() {
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(NingunaEntidadExterna);
    });
}

// xml:space on the element, or the setting inherited from its parent.
bool ConservaEspacios(xmlNode* elemento, bool heredado) {
    xmlChar* valor =
        xmlGetNsProp(elemento, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE);
    if (valor == nullptr) return heredado;
    std::string v(reinterpret_cast<const char*>(valor));
    xmlFree(valor);
    return v == "preserve" ? true : v == "default" ? false : heredado;
}

// Blank text between elements is only the file's indentation: it goes, so that a file
// reads the same indented or not. Blank text alone in an element is its value and stays.
// The parser limits the depth of a tree, which bounds the recursion.
void QuitarSangrado(xmlNode* padre, bool conservar) {
    bool conElementos = false;
    for (xmlNode* c = padre->children; c != nullptr && !conElementos; c = c->next)
        conElementos = c->type == XML_ELEMENT_NODE;
    for (xmlNode* c = padre->children; c != nullptr;) {
        xmlNode* siguiente = c->next;
        if (c->type == XML_ELEMENT_NODE) {
            QuitarSangrado(c, ConservaEspacios(c, conservar));
        } else if (conElementos && !conservar && c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = siguiente;
    }
}

} // namespace

// A save under way while the tree is built: the file, the serializer's output into it, and
// the elements whose start tags are written, from the document element down, each with the
// end tag it will be closed with. Every child an open element had before the next open one
// is written and gone from the tree.
struct TXMLDocument::Guardado {
    FileWriter escritor;
    xmlOutputBuffer* salida = nullptr;
    // Holds the children written in one pass: the serializer writes a fragment's children as
    // it writes an element's, each indented and followed by a line end.
    xmlNode* fragmento = nullptr;
    bool cancelado = false;
    struct Abierto {
        xmlNode* nodo;
        std::string cierre;
    };
    std::vector<Abierto> abiertos;

    ~Guardado() {
        cancelado = true; // what the serializer still holds goes nowhere
        if (salida != nullptr) xmlOutputBufferClose(salida);
        if (fragmento != nullptr) xmlFreeNode(fragmento);
    } // the writer removes its temporary file

    static int Escribir(void* contexto, const char* datos, int largo) {
        auto* g = static_cast<Guardado*>(contexto);
        if (g->cancelado) return largo;
        g->escritor.Write(datos, static_cast<size_t>(largo));
        return g->escritor.Ok() ? largo : -1;
    }
    void Poner(std::string_view bytes) {
        xmlOutputBufferWrite(salida, static_cast<int>(bytes.size()), bytes.data());
    }
    // The serializer's indentation of a node of that depth.
    void Sangrar(size_t profundidad) {
        static constexpr std::string_view kSangrado = "                                        "
                                                      "                    ";
        Poner(kSangrado.substr(0, 2 * std::min<size_t>(profundidad, kSangrado.size() / 2)));
    }
};

struct TXMLDocument::Impl {
    xmlDoc* doc = nullptr;
    std::unique_ptr<Guardado> guardado;
    // Every node object handed out; each libxml2 node points at its own in _private. They
    // live in blocks freed whole: a large tree's nodes freed one by one cost as much as
    // building it. A node object outlives its node, so that using it afterwards raises an
    // error: they stay small, and only the nodes a caller asks for have one.
    static_assert(std::is_trivially_destructible_v<IXMLNode>);
    static constexpr size_t kNodosPorBloque = 1024;
    struct Bloque {
        alignas(IXMLNode) unsigned char nodos[kNodosPorBloque][sizeof(IXMLNode)];
    };
    std::vector<std::unique_ptr<Bloque>> bloques;
    size_t enElUltimo = kNodosPorBloque; // nodes built in the last block
    // The node lists handed out, by their node: [0] the children's, [1] the attributes'.
    std::array<std::unordered_map<const IXMLNode*, std::unique_ptr<IXMLNodeList>>, 2> listas;
    unsigned version = 0;
    // The dictionary's entries already checked as names.
    std::unordered_set<const xmlChar*> nombresValidos;
    // The names last asked for, by their Windows-1252 bytes, each in the place a cheap hash
    // of them gives: a tree of many nodes asks for a few names over and over.
    struct NombreVisto {
        std::string bytes;
        const xmlChar* nombre = nullptr;
    };
    static constexpr size_t kNombresVistos = 64;
    std::array<NombreVisto, kNombresVistos> vistos;
    static size_t Sitio(const std::string& bytes) {
        const size_t n = bytes.size();
        if (n == 0) return 0;
        const auto c = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        return (n * 7 + c(0) * 31 + c(n / 2) * 17 + c(n - 1)) % kNombresVistos;
    }

    ~Impl() { Reset(); }
    // Room for one more node.
    void* Sitio() {
        if (enElUltimo == kNodosPorBloque) {
            bloques.push_back(std::unique_ptr<Bloque>(new Bloque)); // not zero-filled
            enElUltimo = 0;
        }
        return bloques.back()->nodos[enElUltimo];
    }
    void Reset() {
        guardado.reset();
        for (auto& l : listas)
            l.clear();
        bloques.clear();
        enElUltimo = kNodosPorBloque;
        nombresValidos.clear();
        for (NombreVisto& visto : vistos)
            visto.nombre = nullptr;
        if (doc != nullptr) xmlFreeDoc(doc);
        doc = nullptr;
        ++version;
    }
    xmlDoc* Active() const {
        if (doc == nullptr) throw EXMLDocError("No active document");
        return doc;
    }
};

TXMLDocument::TXMLDocument() : impl_(std::make_unique<Impl>()) {
    IniciarLibxml();
}

TXMLDocument::~TXMLDocument() = default;

bool TXMLDocument::GetActive() const {
    return impl_->doc != nullptr;
}

void TXMLDocument::SetActive(bool active) {
    if (active == GetActive()) return;
    if (!active) {
        impl_->Reset();
    } else if (!fileName_.IsEmpty()) {
        LoadFromFile(fileName_);
    } else {
        impl_->doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        if (impl_->doc == nullptr) throw std::bad_alloc();
        // Element and attribute names are kept once each in the document's dictionary, as
        // a parsed document keeps them, instead of once per node.
        impl_->doc->dict = xmlDictCreate();
        if (impl_->doc->dict == nullptr) throw std::bad_alloc();
    }
}

void TXMLDocument::LoadFromFile(const AnsiString& fileName) {
    fileName_ = fileName;
    impl_->Reset();
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) throw EFOpenError("Cannot open file \"" + fileName + "\"");
    Parse(bytes);
}

void TXMLDocument::LoadFromXML(std::string_view xml) {
    impl_->Reset();
    Parse(xml);
}

void TXMLDocument::Parse(std::string_view bytes) {
    std::string convertido;
    const char* codificacion = nullptr;
    if (xml_text::DeclaresWindows1252(bytes)) {
        convertido = cp1252::ToUtf8(bytes);
        bytes = convertido;
        codificacion = "UTF-8";
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw EDOMParseError(XML_ERR_NO_MEMORY, "The document is too large", 1, 1);

    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> contexto(xmlNewParserCtxt(),
                                                                          xmlFreeParserCtxt);
    if (!contexto) throw std::bad_alloc();
    // No network, no DTD loading, no entity substitution (XML_PARSE_NOENT and
    // XML_PARSE_DTDLOAD are left out); the parser's own limits on entity amplification,
    // depth and text size stay on (no XML_PARSE_HUGE).
    const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlCtxtReadMemory(contexto.get(), bytes.data(), static_cast<int>(bytes.size()),
                                    nullptr, codificacion, opciones);
    if (doc == nullptr || !contexto->wellFormed) {
        if (doc != nullptr) xmlFreeDoc(doc);
        const xmlError* e = xmlCtxtGetLastError(contexto.get());
        int codigo = e != nullptr && e->code != 0 ? e->code : XML_ERR_INTERNAL_ERROR;
        AnsiString motivo = e != nullptr && e->message != nullptr
                                ? Trim(xml_text::FromXml(e->message))
                                : AnsiString("The document is not well-formed");
        int linea = e != nullptr && e->line > 0 ? e->line : 1;
        int posicion = e != nullptr && e->int2 > 0 ? e->int2 : 1;
        throw EDOMParseError(codigo, motivo, linea, posicion);
    }
    QuitarSangrado(reinterpret_cast<xmlNode*>(doc), false);
    impl_->doc = doc;
    if (doc->dict == nullptr) doc->dict = xmlDictCreate();
}

namespace {

// Writes the document, indented, as UTF-8 with its declaration, handing the bytes to Write
// (a callable taking a pointer and a size and returning false to stop) as the serializer
// makes them, a few kilobytes at a time: a large document is never held whole in memory.
// False when Write stopped it or the serializer failed.
template <class Writer> bool Serialize(xmlDoc* doc, Writer& write) {
    auto escribir = [](void* contexto, const char* datos, int largo) -> int {
        return (*static_cast<Writer*>(contexto))(datos, static_cast<size_t>(largo)) ? largo : -1;
    };
    // Nothing is converted: the tree already holds UTF-8.
    xmlOutputBuffer* salida = xmlOutputBufferCreateIO(escribir, nullptr, &write, nullptr);
    if (salida == nullptr) throw std::bad_alloc();
    // Takes the buffer and closes it, flushing what is left.
    return xmlSaveFormatFileTo(salida, doc, "UTF-8", 1) >= 0;
}

// The document, when it can be saved: a document without its element would not be XML.
xmlDoc* Savable(xmlDoc* doc) {
    if (xmlDocGetRootElement(doc) == nullptr)
        throw EXMLDocError("The document has no document element");
    return doc;
}

} // namespace

std::string TXMLDocument::SaveToXML() const {
    std::string resultado;
    auto anadir = [&resultado](const char* datos, size_t largo) {
        resultado.append(datos, largo);
        return true;
    };
    if (!Serialize(Savable(impl_->Active()), anadir)) throw std::bad_alloc();
    return resultado;
}

void TXMLDocument::SaveToFile(const AnsiString& fileName) const {
    AnsiString ruta = fileName.IsEmpty() ? fileName_ : fileName;
    xmlDoc* doc = Savable(impl_->Active());
    FileWriter escritor;
    if (!escritor.Open(ruta, FileWriter::Mode::Binary)) throw EFCreateError(escritor.ErrorText());
    // The serializer's blocks go straight to the file; the first failed write stops it.
    auto escribir = [&escritor](const char* datos, size_t largo) {
        escritor.Write(datos, largo);
        return escritor.Ok();
    };
    if (!Serialize(doc, escribir) && escritor.Ok()) {
        escritor.Abandon(); // the serializer failed on its own: the old file stays
        throw std::bad_alloc();
    }
    if (!escritor.Commit()) throw EWriteError(escritor.ErrorText());
}

namespace {

// While the serializer writes a whole document it takes the output's encoding as the
// document's, and attribute values then keep their characters instead of turning those
// outside ASCII into references: a part written on its own is written the same way.
class ComoDocumentoEntero {
public:
    explicit ComoDocumentoEntero(xmlDoc* doc) : doc_(doc), antes_(doc->encoding) {
        doc->encoding = reinterpret_cast<const xmlChar*>("UTF-8");
    }
    ~ComoDocumentoEntero() { doc_->encoding = antes_; }
    ComoDocumentoEntero(const ComoDocumentoEntero&) = delete;
    ComoDocumentoEntero& operator=(const ComoDocumentoEntero&) = delete;

private:
    xmlDoc* doc_;
    const xmlChar* antes_;
};

bool PuedeQuedarAbierto(const xmlNode* hijo) {
    return hijo->type == XML_ELEMENT_NODE || hijo->type == XML_COMMENT_NODE ||
           hijo->type == XML_PI_NODE;
}

} // namespace

void TXMLDocument::BeginSave(const AnsiString& fileName) {
    xmlDoc* doc = Savable(impl_->Active());
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    if (doc->children != raiz || raiz->next != nullptr)
        throw EXMLDocError("Only a document holding just its document element can be saved "
                           "while it is built");
    impl_->guardado.reset();
    auto g = std::make_unique<Guardado>();
    if (!g->escritor.Open(fileName.IsEmpty() ? fileName_ : fileName, FileWriter::Mode::Binary))
        throw EFCreateError(g->escritor.ErrorText());
    g->salida = xmlOutputBufferCreateIO(&Guardado::Escribir, nullptr, g.get(), nullptr);
    g->fragmento = xmlNewDocFragment(doc);
    if (g->salida == nullptr || g->fragmento == nullptr) throw std::bad_alloc();
    // The declaration, as the serializer writes it before a document's content.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> vacio(xmlNewDoc(doc->version), xmlFreeDoc);
    if (!vacio) throw std::bad_alloc();
    vacio->standalone = doc->standalone;
    std::string declaracion;
    auto anadir = [&declaracion](const char* datos, size_t largo) {
        declaracion.append(datos, largo);
        return true;
    };
    if (!Serialize(vacio.get(), anadir)) throw std::bad_alloc();
    g->Poner(declaracion);
    impl_->guardado = std::move(g);
}

bool TXMLDocument::Saving() const {
    return impl_->guardado != nullptr;
}

void TXMLDocument::CancelSave() {
    impl_->guardado.reset();
}

void TXMLDocument::CheckUnwritten(void* handle) const {
    if (!impl_->guardado) return;
    for (const Guardado::Abierto& a : impl_->guardado->abiertos)
        if (a.nodo == handle)
            throw EXMLDocError("The element's start tag is already written to the file");
}

void TXMLDocument::WriteWhole(void* handle, size_t depth, bool drop) {
    Guardado& g = *impl_->guardado;
    auto* n = static_cast<xmlNode*>(handle);
    if (PuedeQuedarAbierto(n)) g.Sangrar(depth);
    const ComoDocumentoEntero entero(impl_->doc);
    xmlNodeDumpOutput(g.salida, impl_->doc, n, static_cast<int>(depth), 1, "UTF-8");
    g.Poner("\n");
    if (!drop) return;
    Forget(n);
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

void TXMLDocument::WriteChildren(void* handle, size_t depth) {
    Guardado& g = *impl_->guardado;
    auto* e = static_cast<xmlNode*>(handle);
    if (e->children == nullptr) return;
    xmlNode* hijos = g.fragmento;
    hijos->children = e->children;
    hijos->last = e->last;
    e->children = e->last = nullptr;
    for (xmlNode* c = hijos->children; c != nullptr; c = c->next) {
        c->parent = hijos;
        Forget(c);
    }
    {
        const ComoDocumentoEntero entero(impl_->doc);
        xmlNodeDumpOutput(g.salida, impl_->doc, hijos, static_cast<int>(depth), 1, "UTF-8");
    }
    xmlFreeNodeList(hijos->children);
    hijos->children = hijos->last = nullptr;
}

void TXMLDocument::Open(void* handle) {
    Guardado& g = *impl_->guardado;
    auto* e = static_cast<xmlNode*>(handle);
    for (const xmlNode* c = e->children; c != nullptr; c = c->next)
        if (!PuedeQuedarAbierto(c))
            throw EXMLDocError("An element holding text cannot be written before it is complete");
    // Its start and end tags as the serializer writes them, taken from the element holding
    // only an empty text for a moment.
    xmlNode* vacio = xmlNewDocText(e->doc, reinterpret_cast<const xmlChar*>(""));
    xmlOutputBuffer* memoria = xmlAllocOutputBuffer(nullptr);
    std::string etiquetas;
    if (vacio != nullptr && memoria != nullptr) {
        xmlNode* hijos = e->children;
        xmlNode* ultimo = e->last;
        e->children = e->last = vacio;
        vacio->parent = e;
        const ComoDocumentoEntero entero(e->doc);
        xmlNodeDumpOutput(memoria, e->doc, e, static_cast<int>(g.abiertos.size()), 1, "UTF-8");
        e->children = hijos;
        e->last = ultimo;
        if (memoria->error == 0)
            etiquetas.assign(reinterpret_cast<const char*>(xmlOutputBufferGetContent(memoria)),
                             xmlOutputBufferGetSize(memoria));
    }
    if (vacio != nullptr) xmlFreeNode(vacio);
    if (memoria != nullptr) xmlOutputBufferClose(memoria);
    const size_t cierre = etiquetas.rfind("</");
    if (cierre == std::string::npos) throw std::bad_alloc();
    g.Sangrar(g.abiertos.size());
    g.Poner(std::string_view(etiquetas).substr(0, cierre));
    g.Poner("\n");
    g.abiertos.push_back({e, etiquetas.substr(cierre)});
}

void TXMLDocument::CloseDeepest() {
    Guardado& g = *impl_->guardado;
    const size_t profundidad = g.abiertos.size() - 1;
    xmlNode* e = g.abiertos.back().nodo;
    WriteChildren(e, profundidad + 1);
    g.Sangrar(profundidad);
    g.Poner(g.abiertos.back().cierre);
    g.Poner("\n");
    g.abiertos.pop_back();
    Forget(e);
    xmlUnlinkNode(e);
    xmlFreeNode(e);
}

void TXMLDocument::WriteOut(IXMLNode* element) {
    if (!impl_->guardado) return;
    Guardado& g = *impl_->guardado;
    try {
        if (element == nullptr) throw EXMLDocError("No element to write out");
        auto* e = static_cast<xmlNode*>(element->Handle());
        std::vector<xmlNode*> camino;
        for (xmlNode* n = e; n != nullptr && n->type == XML_ELEMENT_NODE; n = n->parent)
            camino.push_back(n);
        if (camino.back()->parent != reinterpret_cast<xmlNode*>(impl_->doc))
            throw EXMLDocError("Only an element of the document's tree can be written out");
        std::reverse(camino.begin(), camino.end());
        size_t comunes = 0;
        while (comunes < g.abiertos.size() && comunes < camino.size() &&
               g.abiertos[comunes].nodo == camino[comunes])
            ++comunes;
        while (g.abiertos.size() > comunes)
            CloseDeepest();
        for (size_t i = comunes; i < camino.size(); ++i) {
            if (i > 0)
                while (camino[i - 1]->children != camino[i])
                    WriteWhole(camino[i - 1]->children, i, true);
            Open(camino[i]);
        }
        WriteChildren(e, camino.size());
        Changed();
        if (!g.escritor.Ok()) throw EWriteError(g.escritor.ErrorText());
        if (g.salida->error != 0) throw std::bad_alloc();
    } catch (...) {
        impl_->guardado.reset();
        Changed();
        throw;
    }
}

void TXMLDocument::EndSave() {
    if (!impl_->guardado) throw EXMLDocError("No save under way");
    Guardado& g = *impl_->guardado;
    try {
        if (g.abiertos.empty()) WriteWhole(xmlDocGetRootElement(impl_->doc), 0, false);
        xmlNode* despues = nullptr; // the open child, written already
        for (size_t i = g.abiertos.size(); i-- > 0;) {
            xmlNode* e = g.abiertos[i].nodo;
            for (xmlNode* c = despues != nullptr ? despues->next : e->children; c != nullptr;
                 c = c->next)
                WriteWhole(c, i + 1, false);
            g.Sangrar(i);
            g.Poner(g.abiertos[i].cierre);
            g.Poner("\n");
            despues = e;
        }
    } catch (...) {
        impl_->guardado.reset();
        throw;
    }
    const std::unique_ptr<Guardado> hecho = std::move(impl_->guardado);
    const int cerrado = xmlOutputBufferClose(hecho->salida); // flushes the rest
    hecho->salida = nullptr;
    if (!hecho->escritor.Ok()) throw EWriteError(hecho->escritor.ErrorText());
    if (cerrado < 0) throw std::bad_alloc();
    if (!hecho->escritor.Commit()) throw EWriteError(hecho->escritor.ErrorText());
}

IXMLNode* TXMLDocument::GetNode() const {
    return Wrap(impl_->Active());
}

IXMLNodeList* TXMLDocument::GetChildNodes() const {
    return GetNode()->GetChildNodes();
}

IXMLNode* TXMLDocument::GetDocumentElement() const {
    return Wrap(xmlDocGetRootElement(impl_->Active()));
}

IXMLNode* TXMLDocument::AddChild(const AnsiString& tagName) {
    return GetNode()->AddChild(tagName);
}

IXMLNode* TXMLDocument::Wrap(void* handle) const {
    if (handle == nullptr) return nullptr;
    auto* n = static_cast<xmlNode*>(handle);
    if (n->_private != nullptr) return static_cast<IXMLNode*>(n->_private);
    auto* nodo = new (impl_->Sitio()) IXMLNode(const_cast<TXMLDocument*>(this), handle);
    ++impl_->enElUltimo;
    n->_private = nodo;
    return nodo;
}

std::unique_ptr<IXMLNodeList>& TXMLDocument::ListOf(const IXMLNode* node, bool attributes) const {
    return impl_->listas[attributes ? 1 : 0][node];
}

namespace {

const xmlChar* X(std::string_view s) {
    return reinterpret_cast<const xmlChar*>(s.data());
}

int Largo(std::string_view s) {
    if (s.size() > static_cast<size_t>(INT_MAX)) throw std::bad_alloc();
    return static_cast<int>(s.size());
}

} // namespace

const unsigned char* TXMLDocument::Name(const AnsiString& name, const char* what) {
    xmlDoc* doc = impl_->Active();
    const std::string& bytes = name.str();
    Impl::NombreVisto& visto = impl_->vistos[Impl::Sitio(bytes)];
    if (visto.nombre != nullptr && visto.bytes == bytes) return visto.nombre;
    if (doc->dict == nullptr) doc->dict = xmlDictCreate();
    if (doc->dict == nullptr) throw std::bad_alloc();
    std::string_view utf8 = bytes;
    std::string conversion;
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; }))
        utf8 = conversion = cp1252::ToUtf8(bytes);
    const xmlChar* nombre = xmlDictLookup(doc->dict, X(utf8), Largo(utf8));
    if (nombre == nullptr) throw std::bad_alloc();
    if (impl_->nombresValidos.count(nombre) == 0) {
        // A name holding a control is refused, not cleaned: the output must stay well-formed.
        if (*nombre == 0 || xmlValidateQName(nombre, 0) != 0)
            throw EXMLDocError(AnsiString("Invalid ") + what + " name \"" + name + "\"");
        impl_->nombresValidos.insert(nombre);
    }
    visto.bytes = bytes;
    visto.nombre = nombre;
    return nombre;
}

// A text node has no attributes and declares no namespaces: a short text is kept in those
// two fields, as the library's own parser keeps short texts when asked to save memory, and
// the library then neither frees nor reads them as pointers. A large tree of short values
// is then one allocation per text instead of two, and freeing it leaves half the pieces.
static_assert(offsetof(xmlNode, nsDef) == offsetof(xmlNode, properties) + sizeof(void*));
constexpr size_t kTextoDentro = 2 * sizeof(void*); // bytes, the closing null included

void* TXMLDocument::NewText(std::string_view utf8) {
    xmlDoc* doc = impl_->Active();
    if (utf8.size() >= kTextoDentro) {
        xmlNode* texto = xmlNewDocTextLen(doc, X(utf8), Largo(utf8));
        if (texto == nullptr) throw std::bad_alloc();
        return texto;
    }
    xmlNode* texto = xmlNewDocText(doc, nullptr);
    if (texto == nullptr) throw std::bad_alloc();
    auto* dentro = reinterpret_cast<xmlChar*>(&texto->properties);
    std::memcpy(dentro, utf8.data(), utf8.size());
    dentro[utf8.size()] = 0;
    texto->content = dentro;
    return texto;
}

unsigned TXMLDocument::Version() const {
    return impl_->version;
}

void TXMLDocument::Changed() {
    ++impl_->version;
}

void TXMLDocument::Forget(void* handle) {
    auto* n = static_cast<xmlNode*>(handle);
    if (n->_private != nullptr) static_cast<IXMLNode*>(n->_private)->handle_ = nullptr;
    n->_private = nullptr;
    if (n->type != XML_ELEMENT_NODE) return;
    for (xmlAttr* a = n->properties; a != nullptr; a = a->next)
        Forget(a);
    for (xmlNode* c = n->children; c != nullptr; c = c->next)
        Forget(c);
}
