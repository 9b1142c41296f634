/*
 * Wraps one libxml2 node held in handle_ for its owning TXMLDocument. Every member first goes
 * through Handle(), so a node object whose node was freed raises EXMLDocError instead of touching
 * memory. Text and names cross between the caller's Windows-1252 AnsiString and the tree's UTF-8
 * through xml_text and cp1252. Each change runs in the same order: CheckUnwritten refuses it
 * during a save, the owner's Name and NewText build the names and texts, and Changed bumps the
 * version so that node lists look again.
 */
#include "plataforma/xml/xml_node.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/xml/xml_document.h"
#include "plataforma/xml/xml_errors.h"
#include "plataforma/xml/xml_node_list.h"
#include "plataforma/xml/xml_text.h"

#include <libxml/tree.h>

#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

xmlNode* Nodo(void* handle) {
    return static_cast<xmlNode*>(handle);
}

// The views handed here end where a null character follows them.
const xmlChar* X(std::string_view s) {
    return reinterpret_cast<const xmlChar*>(s.data());
}

const char* C(const xmlChar* s) {
    return reinterpret_cast<const char*>(s);
}

// Prefix, colon, local name: prefix "x" with name "a" gives "x:a"; with no namespace or no prefix,
// just the name.
std::string NombreCualificado(const xmlChar* nombre, const xmlNs* ns) {
    std::string r;
    if (ns != nullptr && ns->prefix != nullptr) r = std::string(C(ns->prefix)) + ":";
    if (nombre != nullptr) r += C(nombre);
    return r;
}

// Whether the name, with the prefix of its namespace, reads as the qualified name.
bool EsElNombre(const xmlChar* nombre, const xmlNs* ns, std::string_view cualificado) {
    const std::string_view local = nombre != nullptr ? C(nombre) : "";
    if (ns == nullptr || ns->prefix == nullptr) return cualificado == local;
    const std::string_view prefijo = C(ns->prefix);
    // Compares without building a string. With prefix "x" and local "id", only "x:id" matches: the
    // size is 1 + 1 + 2, it starts with "x", index 1 is ':', and it ends with "id".
    return cualificado.size() == prefijo.size() + 1 + local.size() &&
           cualificado.starts_with(prefijo) && cualificado[prefijo.size()] == ':' &&
           cualificado.ends_with(local);
}

// The first attribute, in the element's order, whose qualified name matches; the name is compared
// as UTF-8.
xmlAttr* BuscarAtributo(xmlNode* elemento, std::string_view nombre) {
    for (xmlAttr* a = elemento->properties; a != nullptr; a = a->next)
        if (EsElNombre(a->name, a->ns, nombre)) return a;
    return nullptr;
}

bool EsTexto(const xmlNode* n) {
    return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE;
}

// The text and CDATA among the nodes; entity references are left out, never expanded.
std::string TextoDe(const xmlNode* primero) {
    std::string r;
    // Joins only the direct text and CDATA nodes in sibling order, skipping comments, PIs and
    // nodes with null content.
    for (const xmlNode* n = primero; n != nullptr; n = n->next)
        if (EsTexto(n) && n->content != nullptr) r += C(n->content);
    return r;
}

// An attribute holds its value as children, yet it is left out here, so HasChildNodes is false for
// it.
bool PuedeTenerHijos(const xmlNode* n) {
    return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
           n->type == XML_DOCUMENT_FRAG_NODE;
}

// Turns a null result from a libxml2 constructor into std::bad_alloc.
template <typename T> T* Creado(T* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

void* IXMLNode::Handle() const {
    // handle_ is cleared by TXMLDocument::Forget when the node is freed, whether replaced by
    // SetText or written out by a save.
    if (handle_ == nullptr) throw EXMLDocError("The node is no longer part of its document");
    return handle_;
}

AnsiString IXMLNode::GetNodeName() const {
    xmlNode* n = Nodo(Handle());
    switch (n->type) {
    case XML_ELEMENT_NODE:
        return xml_text::FromXml(NombreCualificado(n->name, n->ns).c_str());
    case XML_ATTRIBUTE_NODE: {
        auto* a = reinterpret_cast<xmlAttr*>(n);
        return xml_text::FromXml(NombreCualificado(a->name, a->ns).c_str());
    }
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
        return "#document";
    case XML_DOCUMENT_FRAG_NODE:
        return "#document-fragment";
    default:
        // Other kinds, such as processing instructions and entity references, report the node's
        // own name field.
        return xml_text::FromXml(C(n->name));
    }
}

TNodeType IXMLNode::GetNodeType() const {
    switch (Nodo(Handle())->type) {
    case XML_ELEMENT_NODE:
        return ntElement;
    case XML_ATTRIBUTE_NODE:
        return ntAttribute;
    case XML_TEXT_NODE:
        return ntText;
    case XML_CDATA_SECTION_NODE:
        return ntCData;
    case XML_ENTITY_REF_NODE:
        return ntEntityRef;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL:
        return ntEntity;
    case XML_PI_NODE:
        return ntProcessingInstr;
    case XML_COMMENT_NODE:
        return ntComment;
    case XML_DOCUMENT_NODE:
        return ntDocument;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE:
        return ntDocType;
    case XML_DOCUMENT_FRAG_NODE:
        return ntDocFragment;
    case XML_NOTATION_NODE:
        return ntNotation;
    default:
        return ntReserved;
    }
}

AnsiString IXMLNode::GetText() const {
    return xml_text::FromXml(GetTextUtf8().c_str());
}

std::string IXMLNode::GetTextUtf8() const {
    xmlNode* n = Nodo(Handle());
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        // Only direct text counts: <a>x<b>y</b>z</a> gives "xz", since TextoDe does not descend
        // into b.
        return TextoDe(n->children);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return C(n->content) ? std::string(C(n->content)) : std::string();
    default:
        return std::string();
    }
}

void IXMLNode::SetText(const AnsiString& text) {
    xmlNode* n = Nodo(Handle());
    // For an attribute the element is checked, because an open element's start tag already holds
    // its attributes.
    owner_->CheckUnwritten(n->type == XML_ATTRIBUTE_NODE ? reinterpret_cast<xmlAttr*>(n)->parent
                                                         : n);
    std::string conversion;
    const std::string_view valor = xml_text::ToXml(text, conversion);
    switch (n->type) {
    case XML_ELEMENT_NODE: {
        // Only text, CDATA and entity-reference children go; element children stay where they are.
        // next is read before the node is freed, and Forget runs first so that node objects of the
        // removed text raise an error afterwards.
        for (xmlNode* c = n->children; c != nullptr;) {
            xmlNode* siguiente = c->next;
            if (EsTexto(c) || c->type == XML_ENTITY_REF_NODE) {
                owner_->Forget(c);
                xmlUnlinkNode(c);
                xmlFreeNode(c);
            }
            c = siguiente;
        }
        // An empty value leaves no text child: SetText("") on <a>x</a> yields <a/>.
        if (!valor.empty()) {
            auto* texto = static_cast<xmlNode*>(owner_->NewText(valor));
            // Nothing is merged: the element has no text left to join.
            if (xmlAddChild(n, texto) == nullptr) {
                xmlFreeNode(texto);
                throw std::bad_alloc();
            }
        }
        break;
    }
    case XML_ATTRIBUTE_NODE: {
        auto* a = reinterpret_cast<xmlAttr*>(n);
        // Replaces the value of the attribute with the same namespace and name in place.
        Creado(xmlSetNsProp(a->parent, a->ns, a->name, X(valor)));
        break;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        xmlNodeSetContent(n, X(valor));
        break;
    default:
        throw EXMLDocError("The text of a " + GetNodeName() + " node cannot be set");
    }
    owner_->Changed();
}

AnsiString IXMLNode::GetAttributes(const AnsiString& name) const {
    xmlNode* n = Nodo(Handle());
    if (n->type != XML_ELEMENT_NODE) return AnsiString();
    // The name is only converted, not validated: an invalid name is simply not found.
    xmlAttr* a = BuscarAtributo(n, cp1252::ToUtf8(name.str()));
    return a != nullptr ? xml_text::FromXml(TextoDe(a->children).c_str()) : AnsiString();
}

void IXMLNode::SetAttributes(const AnsiString& name, const AnsiString& value) {
    xmlNode* n = Nodo(Handle());
    if (n->type != XML_ELEMENT_NODE) throw EXMLDocError("Only elements have attributes");
    owner_->CheckUnwritten(n);
    const xmlChar* nombre = owner_->Name(name, "attribute");
    std::string conversion;
    const std::string_view valor = xml_text::ToXml(value, conversion);
    // An existing attribute keeps its own namespace; only its value changes.
    if (xmlAttr* a = BuscarAtributo(n, C(nombre))) {
        Creado(xmlSetNsProp(n, a->ns, a->name, X(valor)));
    } else if (xmlStrchr(nombre, ':') != nullptr || n->doc->intSubset != nullptr ||
               n->doc->extSubset != nullptr) {
        // A prefix may name a namespace, and a declared attribute may be an ID: the library
        // sees to both.
        Creado(xmlSetProp(n, nombre, X(valor)));
    } else {
        // A new attribute without a namespace, named from the dictionary, its value a text
        // child as the library makes it.
        auto* texto = static_cast<xmlNode*>(owner_->NewText(valor));
        // The dictionary's name is taken without a copy and with no namespace. On failure the text
        // is freed here, because nothing links it yet.
        xmlAttr* a = xmlNewNsPropEatName(n, nullptr, const_cast<xmlChar*>(nombre), nullptr);
        if (a == nullptr) {
            xmlFreeNode(texto);
            throw std::bad_alloc();
        }
        // The attribute was made without a value, so it has no children, and the text becomes its
        // only one.
        texto->parent = reinterpret_cast<xmlNode*>(a);
        a->children = a->last = texto;
    }
    owner_->Changed();
}

bool IXMLNode::HasAttribute(const AnsiString& name) const {
    xmlNode* n = Nodo(Handle());
    return n->type == XML_ELEMENT_NODE && BuscarAtributo(n, cp1252::ToUtf8(name.str())) != nullptr;
}

IXMLNodeList* IXMLNode::GetAttributeNodes() const {
    Handle();
    // One list per node, kept by the document, so repeated calls return the same object; Handle()
    // runs first so that a stale node raises an error before any list is made.
    std::unique_ptr<IXMLNodeList>& lista = owner_->ListOf(this, true);
    if (!lista) lista.reset(new IXMLNodeList(this, true));
    return lista.get();
}

IXMLNodeList* IXMLNode::GetChildNodes() const {
    Handle();
    std::unique_ptr<IXMLNodeList>& lista = owner_->ListOf(this, false);
    if (!lista) lista.reset(new IXMLNodeList(this, false));
    return lista.get();
}

bool IXMLNode::HasChildNodes() const {
    xmlNode* n = Nodo(Handle());
    return PuedeTenerHijos(n) && n->children != nullptr;
}

bool IXMLNode::IsTextElement() const {
    // True only for exactly one text or CDATA child: <a/> and <a>x<!--c--></a> are both false.
    xmlNode* n = Nodo(Handle());
    return n->type == XML_ELEMENT_NODE && n->children != nullptr && n->children->next == nullptr &&
           EsTexto(n->children);
}

void* IXMLNode::NewChild(const AnsiString& tagName) {
    xmlNode* n = Nodo(Handle());
    // Attributes, texts and other leaf nodes cannot hold elements.
    if (n->type != XML_ELEMENT_NODE && n->type != XML_DOCUMENT_NODE)
        throw EXMLDocError("A " + GetNodeName() + " node cannot hold elements");
    const xmlChar* nombre = owner_->Name(tagName, "element");
    xmlDoc* doc = n->type == XML_DOCUMENT_NODE ? reinterpret_cast<xmlDoc*>(n) : n->doc;
    // A second top element would make the document not XML.
    if (n->type == XML_DOCUMENT_NODE && xmlDocGetRootElement(doc) != nullptr)
        throw EXMLDocError("Only one top level element is allowed in an XML document");
    // The name is the dictionary's: the node keeps it without a copy.
    xmlNode* hijo =
        Creado(xmlNewDocNodeEatName(doc, nullptr, const_cast<xmlChar*>(nombre), nullptr));
    // The document node takes the element as its root; any other parent appends it after its last
    // child.
    if (n->type == XML_DOCUMENT_NODE)
        xmlDocSetRootElement(doc, hijo);
    else
        xmlAddChild(n, hijo);
    owner_->Changed();
    return hijo;
}

IXMLNode* IXMLNode::AddChild(const AnsiString& tagName) {
    return owner_->Wrap(NewChild(tagName));
}

void IXMLNode::AddChildValue(const AnsiString& tagName, const AnsiString& text) {
    std::string conversion;
    const std::string_view valor = xml_text::ToXml(text, conversion);
    auto* hijo = static_cast<xmlNode*>(NewChild(tagName));
    // An empty value leaves the new element empty; NewChild has already counted the change, and
    // the text needs no second count.
    if (valor.empty()) return;
    // The new element has no other child: the text is linked as its only one.
    auto* texto = static_cast<xmlNode*>(owner_->NewText(valor));
    texto->parent = hijo;
    hijo->children = hijo->last = texto;
}

IXMLNode* IXMLNode::GetParentNode() const {
    xmlNode* n = Nodo(Handle());
    // The document node has no parent; an attribute's parent is its element, read from the xmlAttr
    // field.
    if (n->type == XML_DOCUMENT_NODE) return nullptr;
    if (n->type == XML_ATTRIBUTE_NODE) return owner_->Wrap(reinterpret_cast<xmlAttr*>(n)->parent);
    return owner_->Wrap(n->parent);
}
