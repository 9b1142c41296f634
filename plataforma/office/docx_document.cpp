/*
 * Builds or opens a Word document package and adds bordered tables to it. The main part is kept as
 * XML text in main_, parsed on demand into tree_ through Tree, and AddTable rewrites main_ and
 * drops the tree so the next use parses it again. The package gets main_ back only in SaveAs, so
 * changes stay in memory until then. Bookmark names arrive as Windows-1252 and cell texts as
 * Windows-1252 or UTF-8, and both are turned into UTF-8 before they meet the XML.
 */
#include "plataforma/office/docx_document.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/office/office_error.h"
#include "plataforma/office/office_xml.h"
#include "plataforma/office/zip_package.h"

using namespace office_xml;

namespace {

// Namespace URI used to find the prefix the document gives its WordprocessingML elements.
const char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The width of an A4 page's text between margins of 3 cm, in twentieths of a point.
constexpr int kTextWidth = 8504;

// The element whose attribute "name" equals Name among the bookmark starts under Node.
xmlNode* FindBookmark(xmlNode* Node, const std::string& Name) {
    // Searches depth first in document order, so the first bookmark with that name wins; a null
    // Node finds nothing.
    for (xmlNode* n = Node ? Node->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (office_xml::Name(n) == "bookmarkStart" && Attr(n, "name") == Name) return n;
        if (xmlNode* found = FindBookmark(n, Name)) return found;
    }
    return nullptr;
}

// The cell's text as runs: each line end (CR LF, a lone CR or a lone LF) a break, tabs as
// tabs, other controls left out.
void AppendRuns(std::string& Out, const std::string& P, const AnsiString& Text, TextForm Form) {
    // Text is converted to UTF-8 unless it already is.
    const std::string utf8 = Form == TextForm::Utf8 ? Text.str() : cp1252::ToUtf8(Text.str());
    std::string run;
    const auto flush = [&] {
        if (run.empty()) return;
        // xml:space="preserve" keeps leading and trailing spaces.
        Out += "<" + P + "t xml:space=\"preserve\">";
        AppendEscaped(Out, run);
        Out += "</" + P + "t>";
        run.clear();
    };
    // All the cell's text forms one run, with t elements between the tab and break elements: "a",
    // CR LF, "b", tab, "c" gives a, a break, b, a tab and c.
    Out += "<" + P + "r>";
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // The CR of a CR LF pair is skipped, so its LF makes a single break.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n' || c == '\t') {
            flush();
            Out += "<" + P + (c == '\t' ? "tab/>" : "br/>");
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            run += c;
        }
    }
    flush();
    Out += "</" + P + "r>";
}

} // namespace

// A new document is a minimal package: content types, the package and document relationships,
// settings that hide spelling and grammar marks, and an empty body with an A4 page of 11906 by
// 16838 twentieths of a point and its margins.
DocxDocument::DocxDocument() : package_(std::make_unique<ZipPackage>()) {
    const std::string w = std::string("xmlns:w=\"") + kW + "\"";
    package_->Put(
        "[Content_Types].xml",
        std::string(kDecl) +
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
            "content-types\"><Default Extension=\"rels\" ContentType=\"application/"
            "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
            "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument."
            "wordprocessingml.document.main+xml\"/><Override "
            "PartName=\"/word/settings.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/></Types>");
    package_->Put("_rels/.rels",
                  std::string(kDecl) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                      "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                      "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    package_->Put("word/_rels/document.xml.rels",
                  std::string(kDecl) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                      "schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
                      "Target=\"settings.xml\"/></Relationships>");
    package_->Put("word/settings.xml", std::string(kDecl) + "<w:settings " + w +
                                           "><w:hideSpellingErrors/><w:hideGrammaticalErrors/>"
                                           "</w:settings>");
    package_->Put("word/document.xml",
                  std::string(kDecl) + "<w:document " + w +
                      "><w:body><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar "
                      "w:top=\"1417\" w:right=\"1701\" w:bottom=\"1417\" w:left=\"1701\" "
                      "w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body>"
                      "</w:document>");
    // Load checks the built package the same way as an opened file.
    Load();
}

DocxDocument::DocxDocument(const AnsiString& FileName, FileLookup Lookup)
    : package_(OpenOfficeFile(FileName, " es un documento binario antiguo (.doc), que no se lee",
                              Lookup)) {
    Load();
}

DocxDocument::~DocxDocument() = default;

void DocxDocument::Load() {
    const AnsiString& file = package_->Name();
    // The main part is found through the package, then read under the kMaxTreePart limit.
    mainPart_ = MainPart(*package_, "un documento");
    main_ = package_->Read(mainPart_, kMaxTreePart);
    const xmlNode* root = xmlDocGetRootElement(Tree());
    // A root other than document with a body is refused with EOfficeError; the check parses the
    // tree, which then stays cached.
    if (Name(root) != "document" || !Child(root, "body"))
        throw EOfficeError("El fichero " + file + " no es un documento de texto");
}

xmlDoc* DocxDocument::Tree() const {
    // Parsed once and cached; AddTable resets it so the next call parses the new main_.
    if (!tree_) tree_ = Parse(main_, mainPart_, package_->Name());
    return tree_.get();
}

bool DocxDocument::HasBookmark(const AnsiString& Name) const {
    // Bookmark names are matched in UTF-8, converted from Windows-1252.
    return FindBookmark(xmlDocGetRootElement(Tree()), cp1252::ToUtf8(Name.str())) != nullptr;
}

void DocxDocument::AddTable(const AnsiString& Bookmark, int Rows, int Cols,
                            const CellSource& Source, TextForm Form) {
    xmlDoc* doc = Tree();
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlNode* body = Child(root, "body");
    // The prefix comes from the namespace URI, so a document with a prefix other than w, or a
    // default namespace with none (p empty), still gets matching element names.
    xmlNs* ns = xmlSearchNsByHref(doc, body, reinterpret_cast<const xmlChar*>(kW));
    std::string p;
    if (!ns) {
        // A document in another namespace: its elements' own prefix serves.
        ns = body->ns;
    }
    if (ns && ns->prefix) p = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":";

    // Columns share the text width equally, 3 columns giving 2834 each, and never less than 1;
    // Cols of 0 or less gives the full width with no grid columns or cells.
    const int width = Cols > 0 ? std::max(kTextWidth / Cols, 1) : kTextWidth;
    const std::string w = std::to_string(width);
    std::string table = "<" + p + "tbl><" + p + "tblPr><" + p + "tblW " + p + "w=\"0\" " + p +
                        "type=\"auto\"/><" + p + "tblBorders>";
    // Every border, inside lines included, is a single line of size 4 in eighths of a point.
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        table += "<" + p + side + " " + p + "val=\"single\" " + p + "sz=\"4\" " + p +
                 "space=\"0\" " + p + "color=\"auto\"/>";
    table += "</" + p + "tblBorders></" + p + "tblPr><" + p + "tblGrid>";
    for (int c = 0; c < Cols; ++c)
        table += "<" + p + "gridCol " + p + "w=\"" + w + "\"/>";
    table += "</" + p + "tblGrid>";
    for (int r = 0; r < Rows; ++r) {
        table += "<" + p + "tr>";
        for (int c = 0; c < Cols; ++c) {
            AnsiString text;
            DocxAlignment align = DocxAlignment::Left;
            // Source is called once per cell, row by row, and may leave text empty and the
            // alignment Left.
            Source(r, c, text, align);
            table += "<" + p + "tc><" + p + "tcPr><" + p + "tcW " + p + "w=\"" + w + "\" " + p +
                     "type=\"dxa\"/></" + p + "tcPr><" + p + "p>";
            // Left needs no jc element; any value other than Right is centred.
            if (align != DocxAlignment::Left)
                table += "<" + p + "pPr><" + p + "jc " + p + "val=\"" +
                         (align == DocxAlignment::Right ? "right" : "center") + "\"/></" + p +
                         "pPr>";
            // An empty cell keeps its paragraph with no run.
            if (!text.IsEmpty()) AppendRuns(table, p, text, Form);
            table += "</" + p + "p></" + p + "tc>";
        }
        table += "</" + p + "tr>";
    }
    // An empty paragraph follows the table.
    table += "</" + p + "tbl><" + p + "p/>";

    // Where the table goes (once it is made): an empty node, written as the table.
    xmlNode* slot = xmlNewComment(reinterpret_cast<const xmlChar*>(""));
    xmlNode* at = Bookmark.IsEmpty() ? nullptr : FindBookmark(body, cp1252::ToUtf8(Bookmark.str()));
    // The bookmark may sit deep inside a paragraph; climbing to the body's child puts the table
    // after the whole block that holds it.
    while (at && at->parent != body)
        at = at->parent;
    if (at) {
        xmlAddNextSibling(at, slot);
    } else {
        // With no bookmark, or one not found, the table goes before a final sectPr, which keeps
        // the section properties last, or else at the body's end; trailing non-element nodes such
        // as whitespace are passed over.
        xmlNode* last = body->last;
        while (last && last->type != XML_ELEMENT_NODE)
            last = last->prev;
        if (last && Name(last) == "sectPr")
            xmlAddPrevSibling(last, slot);
        else
            xmlAddChild(body, slot);
    }

    // The table is text in the document's text: the tree is made again from it when asked.
    main_ = SerializeReplacing(doc, slot, table);
    // Dropping the tree also frees the slot, which lived only in it.
    tree_.reset();
}

void DocxDocument::SaveAs(const AnsiString& FileName) {
    // main_ goes into the package only here, so an unsaved AddTable leaves the package unchanged.
    package_->Put(mainPart_, main_);
    package_->SaveAs(FileName);
}
