/*
 * Wraps a TXMLDocument supplied by the caller for loading, building a tree and saving it, either
 * whole or in parts. Loading and file-writing errors become a false return, with the message kept
 * in error_ for UltimoError(). The node-building methods instead throw EXMLDocError when they get
 * a null node or there is no root. A saved-in-parts document needs EmpezarGuardado, then any
 * number of Volcar calls, then TerminarGuardado; the destructor cancels a save still in progress.
 */
#include "comunes/DocumentoXML.h"

#include "plataforma/base/file_errors.h"
#include "plataforma/xml/xml_document.h"
#include "plataforma/xml/xml_errors.h"
#include "plataforma/xml/xml_node.h"

namespace {

// Turns a null node into an EXMLDocError, so every node method fails with an exception instead of
// dereferencing null.
IXMLNode* Nodo(IXMLNode* nodo) {
    if (nodo == nullptr) throw EXMLDocError("Nodo XML nulo");
    return nodo;
}

} // namespace

bool DocumentoXML::Abrir(const AnsiString& ruta) {
    // Cleared first so that UltimoError() only reports this call's failure.
    error_ = AnsiString();
    try {
        documento_.LoadFromFile(ruta);
        return true;
    } catch (const EDOMParseError& e) {
        error_ = "El fichero \"" + ruta + "\" no es un XML válido (error " +
                 IntToStr(e.GetErrorCode()) + " en la línea " + IntToStr(e.GetLine()) +
                 "): " + e.GetReason();
    } catch (const EFOpenError&) {
        error_ = "No se puede abrir el fichero \"" + ruta + "\"";
    }
    return false;
}

void DocumentoXML::NuevoDocumento(const AnsiString& raiz) {
    // Deactivating and clearing the file name drops the previous tree and its file, so AddChild
    // creates the root of an empty document.
    documento_.SetActive(false);
    documento_.SetFileName(AnsiString());
    documento_.SetActive(true);
    documento_.AddChild(raiz);
}

bool DocumentoXML::HayQueGuardar(const AnsiString& ruta) {
    error_ = AnsiString();
    // Saving needs both an active document and a root element.
    if (documento_.GetActive() && documento_.GetDocumentElement() != nullptr) return true;
    error_ = "No hay documento XML que guardar en \"" + ruta + "\"";
    return false;
}

// Only file creation and write errors are caught here; any other exception reaches the caller.
bool DocumentoXML::SinFalloDeFichero(const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const EFCreateError& e) {
        error_ = e.Message;
    } catch (const EWriteError& e) {
        error_ = e.Message;
    }
    return false;
}

bool DocumentoXML::Guardar(const AnsiString& ruta) {
    if (!HayQueGuardar(ruta)) return false;
    return SinFalloDeFichero([&] { documento_.SaveToFile(ruta); });
}

DocumentoXML::~DocumentoXML() {
    if (documento_.Saving()) documento_.CancelSave();
}

bool DocumentoXML::EmpezarGuardado(const AnsiString& ruta) {
    if (!HayQueGuardar(ruta)) return false;
    return SinFalloDeFichero([&] { documento_.BeginSave(ruta); });
}

void DocumentoXML::Volcar(IXMLNode* nodo) {
    documento_.WriteOut(Nodo(nodo));
}

// This method does not go through HayQueGuardar, so it clears error_ itself.
bool DocumentoXML::TerminarGuardado() {
    error_ = AnsiString();
    return SinFalloDeFichero([&] { documento_.EndSave(); });
}

IXMLNode* DocumentoXML::NuevoNodoRaiz(const AnsiString& nombre) {
    IXMLNode* raiz = documento_.GetDocumentElement();
    // Happens before NuevoDocumento or after a failed Abrir.
    if (raiz == nullptr) throw EXMLDocError("El documento XML no tiene elemento raíz");
    return raiz->AddChild(nombre);
}

IXMLNode* DocumentoXML::NuevoNodo(IXMLNode* nodo, const AnsiString& nombre) {
    return Nodo(nodo)->AddChild(nombre);
}

void DocumentoXML::PonerTexto(IXMLNode* nodo, const AnsiString& texto) {
    Nodo(nodo)->SetText(texto);
}

void DocumentoXML::NuevoNodoConTexto(IXMLNode* nodo, const AnsiString& nombre,
                                     const AnsiString& texto) {
    Nodo(nodo)->AddChildValue(nombre, texto);
}

void DocumentoXML::PonerAtributo(IXMLNode* nodo, const AnsiString& nombre,
                                 const AnsiString& valor) {
    Nodo(nodo)->SetAttributes(nombre, valor);
}
