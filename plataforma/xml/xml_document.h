#pragma once
// TXMLDocument: an XML document held in memory, loaded from a file or a text and saved
// as UTF-8 with an XML declaration. Loading never reaches the network, never loads a DTD
// or an external entity and never expands entities; a document that is not well-formed
// raises EDOMParseError with the parser's code and line.

#include "plataforma/base/ansi_string.h"

#include <memory>
#include <string>
#include <string_view>

class IXMLNode;
class IXMLNodeList;

class TXMLDocument {
public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    // The file that activating the document loads.
    AnsiString GetFileName() const { return fileName_; }
    void SetFileName(const AnsiString& fileName) { fileName_ = fileName; }

    // Activating an inactive document loads FileName, or starts an empty document when
    // FileName is ""; deactivating drops the tree and every node of it.
    bool GetActive() const;
    void SetActive(bool active);

    // Sets FileName and loads the file in place of the current tree. On failure
    // (EFOpenError, EDOMParseError) the document is left inactive.
    void LoadFromFile(const AnsiString& fileName);
    // Loads the bytes of an XML text (encoded as its declaration says; UTF-8 by default).
    void LoadFromXML(std::string_view xml);

    // Writes the document (to FileName when the name is "") through a temporary file that
    // replaces the target only when every write succeeded; raises EFCreateError or
    // EWriteError otherwise, leaving the old file as it was.
    void SaveToFile(const AnsiString& fileName = AnsiString()) const;
    // The bytes SaveToFile writes.
    std::string SaveToXML() const;

    // Saving while the tree is built, for documents too large to hold whole. BeginSave opens
    // the file (through a temporary file, as SaveToFile) and writes the XML declaration; the
    // document must have its document element and nothing else at its top. WriteOut (element)
    // writes the element's children made so far, with whatever comes before them in the file
    // (the start tags of the element and its ancestors, their earlier children), and takes
    // what it wrote out of the tree: its node objects raise EXMLDocError from then on. It
    // tells that everything before those children in document order is complete. An element
    // whose start tag is written holds only elements, comments and processing instructions,
    // and its text and attributes no longer change (EXMLDocError). EndSave writes what is
    // left, leaving it in the tree, and puts the file in place of the old one; the file then
    // holds the bytes SaveToFile would have written of the whole tree. A failed write raises
    // EWriteError and drops the save; CancelSave, loading or closing the document drop it
    // too, leaving the old file as it was. WriteOut does nothing when no save is under way.
    void BeginSave(const AnsiString& fileName);
    void WriteOut(IXMLNode* element);
    void EndSave();
    void CancelSave();
    bool Saving() const;

    // The document node, its children, and its one top element (null when it has none
    // yet). They raise EXMLDocError on an inactive document.
    IXMLNode* GetNode() const;
    IXMLNodeList* GetChildNodes() const;
    IXMLNode* GetDocumentElement() const;
    // Creates the document element; raises EXMLDocError when there is one already.
    IXMLNode* AddChild(const AnsiString& tagName);

private:
    friend class IXMLNode;
    friend class IXMLNodeList;
    struct Impl;

    void Parse(std::string_view bytes);
    // The node object of a libxml2 node of this document, made on first use.
    IXMLNode* Wrap(void* handle) const;
    // Where the node's list of children (or of attributes) is kept, made on first use.
    std::unique_ptr<IXMLNodeList>& ListOf(const IXMLNode* node, bool attributes) const;
    // A valid XML name as the document's dictionary keeps it: each name is converted and
    // checked once per document. Raises EXMLDocError, naming "what", when it is not one.
    const unsigned char* Name(const AnsiString& name, const char* what);
    // A new text node of the document holding the UTF-8 text, not yet in the tree.
    void* NewText(std::string_view utf8);
    // Raises EXMLDocError when the element's start tag is already in the file being saved.
    void CheckUnwritten(void* handle) const;
    struct Guardado;
    // Writes a node of the given depth whole, as the serializer writes a child; with drop,
    // takes it out of the tree and frees it.
    void WriteWhole(void* handle, size_t depth, bool drop);
    // Writes the element's children, of the given depth, as WriteWhole would one by one, in
    // one pass of the serializer; takes them out of the tree and frees them.
    void WriteChildren(void* handle, size_t depth);
    // Writes the start tag of an element of the given depth and keeps it open.
    void Open(void* handle);
    // Writes the rest of the deepest open element and its end tag, and frees it.
    void CloseDeepest();
    // Counts changes of the tree, so that node lists know when to look again.
    unsigned Version() const;
    void Changed();
    // A libxml2 node (and everything under it) is about to be freed: its node objects
    // stop pointing at it.
    void Forget(void* handle);

    AnsiString fileName_;
    std::unique_ptr<Impl> impl_;
};
