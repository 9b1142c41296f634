// XlsxWorkbook: the package's structure (the workbook part, its sheets and relationships),
// new workbooks, added sheets and saving.
#include "plataforma/office/xlsx_workbook.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/office/zip_package.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

using namespace office_xml;

namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPkgRels[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char kTypesNs[] = "http://schemas.openxmlformats.org/package/2006/content-types";
const char kWorksheetType[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char kWorksheetContent[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Relationship types are told apart by their last path segment this way: a Type ending in
// "/styles" marks the styles part.
bool EndsWith(const std::string& S, std::string_view End) {
    return S.size() >= End.size() && S.compare(S.size() - End.size(), End.size(), End) == 0;
}

// Casts a text to the unsigned character type libxml2 takes; nothing is copied.
const xmlChar* X(const char* S) {
    return reinterpret_cast<const xmlChar*>(S);
}
// The pointer lasts only as long as S. With a temporary such as X("/" + part), it stays valid
// until the end of the full expression, which covers the libxml2 call it is passed to, and libxml2
// copies property values.
const xmlChar* X(const std::string& S) {
    return reinterpret_cast<const xmlChar*>(S.c_str());
}

// The parts of a new workbook without sheets.
void PutTemplate(ZipPackage& Package) {
    // Defaults for .rels and .xml parts, and overrides for the workbook and styles parts;
    // AddWorksheet later appends one Override for each new sheet part.
    Package.Put("[Content_Types].xml",
                std::string(kDecl) + "<Types xmlns=\"" + kTypesNs +
                    "\"><Default Extension=\"rels\" "
                    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                    "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                    "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                    "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    Package.Put("_rels/.rels",
                std::string(kDecl) + "<Relationships xmlns=\"" + kPkgRels +
                    "\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                    "officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"xl/workbook.xml\"/></Relationships>");
    // The workbook starts with an empty sheets element and a view whose active tab is 0. Load
    // reads both back, so a new workbook lists no sheets and ActiveWorksheet gives -1.
    Package.Put("xl/workbook.xml", std::string(kDecl) + "<workbook xmlns=\"" + kMain +
                                       "\" xmlns:r=\"" + kRelNs +
                                       "\"><bookViews><workbookView activeTab=\"0\"/>"
                                       "</bookViews><sheets/></workbook>");
    // The only relationship is the styles part as rId1, so AddWorksheet's search gives the first
    // added sheet rId2.
    Package.Put("xl/_rels/workbook.xml.rels",
                std::string(kDecl) + "<Relationships xmlns=\"" + kPkgRels +
                    "\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                    "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                    "</Relationships>");
    // One font, the two fills, one border and one cell format, each referenced as index 0.
    Package.Put("xl/styles.xml",
                std::string(kDecl) + "<styleSheet xmlns=\"" + kMain +
                    "\"><fonts count=\"1\"><font><sz val=\"10\"/><name val=\"DejaVu Sans\"/>"
                    "</font></fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/>"
                    "</fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
                    "</border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" "
                    "fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
                    "borderId=\"0\" xfId=\"0\"/></cellXfs><cellStyles count=\"1\">"
                    "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                    "</styleSheet>");
}

} // namespace

// The template is put into the package first, so Load reads a new workbook by the same path as one
// opened from a file.
XlsxWorkbook::XlsxWorkbook() : package_(std::make_unique<ZipPackage>()) {
    PutTemplate(*package_);
    Load();
}

// OpenOfficeFile refuses missing, special, oversized, legacy binary or non-zip files before Load
// runs; the Spanish text is appended after the file name in the legacy error.
XlsxWorkbook::XlsxWorkbook(const AnsiString& FileName, FileLookup Lookup)
    : package_(
          OpenOfficeFile(FileName, " es un libro binario antiguo (.xls), que no se lee", Lookup)) {
    Load();
}

XlsxWorkbook::~XlsxWorkbook() = default;

// Reads the workbook part's settings, relationships and sheet list into the members without
// changing any part; a root element other than workbook raises before any sheet is listed.
void XlsxWorkbook::Load() {
    const AnsiString& file = package_->Name();
    workbookPart_ = MainPart(*package_, "un libro");
    const DocPtr book = Parse(package_->Read(workbookPart_), workbookPart_, file);
    const xmlNode* root = xmlDocGetRootElement(book.get());
    if (Name(root) != "workbook")
        throw EOfficeError("El fichero " + file + " no es un libro de hoja de cálculo");
    const xmlNode* pr = Child(root, "workbookPr");
    const std::string d1904 = Attr(pr, "date1904");
    // Only "1" or "true" turns on the 1904 system; a missing attribute or any other text leaves it
    // off.
    date1904_ = d1904 == "1" || d1904 == "true";
    const std::string compatible = Attr(pr, "dateCompatibility");
    // The opposite default: only "0" or "false" turns compatibility off, so a missing attribute
    // keeps it on.
    compatible1900_ = compatible != "0" && compatible != "false";
    const std::string tab = Attr(Child(Child(root, "bookViews"), "workbookView"), "activeTab");
    activeTab_ = 0;
    // std::from_chars leaves activeTab_ unchanged when the text is empty, not a number or out of
    // range, so those cases keep tab 0; ActiveWorksheet checks the range later.
    std::from_chars(tab.data(), tab.data() + tab.size(), activeTab_);

    // The targets of the workbook's relationships, by their identifier.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> targets;
    const std::string relsPart = RelsOf(workbookPart_);
    if (package_->Has(relsPart)) {
        const DocPtr wrels = Parse(package_->Read(relsPart), relsPart, file);
        for (xmlNode* r = Child(xmlDocGetRootElement(wrels.get()), "Relationship"); r;
             r = Next(r, "Relationship")) {
            // Targets are kept unresolved with their type and resolved per sheet below; the three
            // special parts are resolved at once.
            targets.push_back({Attr(r, "Id"), {Attr(r, "Type"), Attr(r, "Target")}});
            const std::string type = Attr(r, "Type");
            const std::string target = ResolveTarget(workbookPart_, Attr(r, "Target"));
            // When several relationships have the same type, the last one in the file wins.
            if (EndsWith(type, "/calcChain")) calcChainPart_ = target;
            if (EndsWith(type, "/sharedStrings")) stringsPart_ = target;
            if (EndsWith(type, "/styles")) stylesPart_ = target;
        }
    }
    sheets_.clear();
    // A sheet whose id matches no relationship keeps an empty Part and Worksheet false, so it is
    // never listed or found.
    for (xmlNode* s = Child(Child(root, "sheets"), "sheet"); s; s = Next(s, "sheet")) {
        const std::string id = Attr(s, "id");
        Sheet sheet{Attr(s, "name"), std::string(), false};
        // No break: if two relationships share the identifier, the last one sets the part.
        for (const auto& t : targets) {
            if (t.first != id) continue;
            sheet.Part = ResolveTarget(workbookPart_, t.second.second);
            sheet.Worksheet = EndsWith(t.second.first, "/worksheet");
        }
        sheets_.push_back(std::move(sheet));
    }
}

// Chart sheets are skipped, so a position in this list is not an index for ReadWorksheet;
// FindWorksheet gives that index.
std::vector<AnsiString> XlsxWorkbook::WorksheetNames() const {
    std::vector<AnsiString> names;
    for (const Sheet& s : sheets_)
        if (s.Worksheet) names.push_back(AnsiString(cp1252::FromUtf8(s.Name)));
    return names;
}

// The index returned counts every sheet, chart sheets included, as SheetAt and ActiveWorksheet do.
int XlsxWorkbook::FindWorksheet(const AnsiString& Name) const {
    // Compared as listed: a name with characters beyond Windows-1252 is found by the name
    // WorksheetNames gives for it.
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].Worksheet && cp1252::FromUtf8(sheets_[i].Name) == Name.str())
            return static_cast<int>(i);
    return -1;
}

// Index counts from 0, but the message counts from 1: Index 3 in a three-sheet book names sheet 4.
const XlsxWorkbook::Sheet& XlsxWorkbook::SheetAt(int Index) const {
    if (Index < 0 || static_cast<size_t>(Index) >= sheets_.size())
        throw EOfficeError("El libro " + package_->Name() + " no tiene la hoja " +
                           AnsiString(Index + 1));
    return sheets_[static_cast<size_t>(Index)];
}

// An active tab outside the list falls back to the first sheet (activeTab 7 with 3 sheets uses
// sheet 0); a chart sheet there, or an empty list, gives -1.
int XlsxWorkbook::ActiveWorksheet() const {
    const size_t tab = activeTab_ >= 0 && static_cast<size_t>(activeTab_) < sheets_.size()
                           ? static_cast<size_t>(activeTab_)
                           : 0;
    return tab < sheets_.size() && sheets_[tab].Worksheet ? static_cast<int>(tab) : -1;
}

// Each part is parsed at most once, and later calls return the same tree, so changes build up
// there until SaveAs writes every tree back. Read looks first at data put earlier, so a part just
// put, such as the relationships in AddWorksheet, is parsed from that data.
xmlDoc* XlsxWorkbook::Tree(const std::string& Part) {
    for (auto& t : trees_)
        if (t.first == Part) return t.second.get();
    trees_.push_back({Part, Parse(package_->Read(Part), Part, package_->Name())});
    return trees_.back().second.get();
}

int XlsxWorkbook::AddWorksheet(const AnsiString& Name) {
    // Converted here but used only after every check has passed.
    const std::string utf8 = cp1252::ToUtf8(Name.str());
    // AnsiString counts from 1, so Name[1] is the first character and Name[Length()] the last. The
    // IsEmpty test comes first, so neither is read for an empty name.
    const bool bad = Name.IsEmpty() || Name.Length() > 31 ||
                     Name.str().find_first_of("[]:*?/\\") != std::string::npos || Name[1] == '\'' ||
                     Name[Name.Length()] == '\'';
    if (bad)
        throw EOfficeError("El nombre de hoja \"" + Name +
                           "\" no es válido: de 1 a 31 caracteres, sin []:*?/\\ ni comillas "
                           "simples al principio o al final");
    // Compared without case against every sheet, chart sheets too, after each stored name is
    // converted to Windows-1252. This check, like the one above, comes before anything in the
    // package changes.
    for (const Sheet& s : sheets_)
        if (AnsiString(cp1252::FromUtf8(s.Name)).AnsiCompareIC(Name) == 0)
            throw EOfficeError("El libro ya tiene una hoja llamada \"" + Name + "\"");

    // The new part's name, the relationship's identifier and the sheet's number: unused ones.
    std::string part;
    // Tries sheet1.xml, sheet2.xml, and so on, and takes the first path the package lacks: with
    // sheet1 and sheet2 present, the new part is sheet3.xml.
    for (int n = 1; part.empty() || package_->Has(part); ++n)
        part = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
    const std::string relsPart = RelsOf(workbookPart_);
    // A workbook without relationships gets an empty list, which Tree then parses from the data
    // just put.
    if (!package_->Has(relsPart))
        package_->Put(relsPart, std::string(kDecl) + "<Relationships xmlns=\"" + kPkgRels + "\"/>");
    xmlDoc* rels = Tree(relsPart);
    xmlNode* relsRoot = xmlDocGetRootElement(rels);
    std::string id;
    // With rId1 and rId2 taken, each is cleared when found, and the third pass keeps rId3.
    for (int n = 1; id.empty(); ++n) {
        id = "rId" + std::to_string(n);
        for (xmlNode* r = Child(relsRoot, "Relationship"); r; r = Next(r, "Relationship"))
            if (Attr(r, "Id") == id) id.clear();
    }
    xmlNode* rel = xmlNewChild(relsRoot, relsRoot->ns, X("Relationship"), nullptr);
    xmlNewProp(rel, X("Id"), X(id));
    xmlNewProp(rel, X("Type"), X(kWorksheetType));
    // The target is absolute from the package root, so it does not depend on where the workbook
    // part lies.
    xmlNewProp(rel, X("Target"), X("/" + part));

    xmlDoc* book = Tree(workbookPart_);
    xmlNode* root = xmlDocGetRootElement(book);
    xmlNode* sheets = Child(root, "sheets");
    // A workbook part without a sheets element gets one in the root's namespace.
    if (!sheets) sheets = xmlNewChild(root, root->ns, X("sheets"), nullptr);
    // The number after the largest (a number of 32 bits), or the first one free when the
    // largest is the last there is.
    std::set<uint32_t> used;
    // sheetId texts that are not whole unsigned 32-bit numbers are ignored; ids 1, 2 and 5 give 6.
    for (xmlNode* s = Child(sheets, "sheet"); s; s = Next(s, "sheet")) {
        const std::string t = Attr(s, "sheetId");
        uint32_t n = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) used.insert(n);
    }
    uint32_t sheetId = used.empty() ? 1 : *used.rbegin() + 1;
    // Adding one to UINT32_MAX would wrap to 0, so the lowest free number from 1 is taken instead.
    if (!used.empty() && *used.rbegin() == UINT32_MAX)
        for (sheetId = 1; used.count(sheetId); ++sheetId) {
        }
    xmlNode* sheet = xmlNewChild(sheets, root->ns, X("sheet"), nullptr);
    xmlNewProp(sheet, X("name"), X(utf8));
    xmlNewProp(sheet, X("sheetId"), X(std::to_string(sheetId)));
    // A prefix already in scope for the relationships namespace is reused; only when there is none
    // is "r" declared on the root.
    xmlNs* r = xmlSearchNsByHref(book, root, X(kRelNs));
    if (!r) r = xmlNewNs(root, X(kRelNs), X("r"));
    xmlNewNsProp(sheet, r, X("id"), X(id));

    xmlDoc* types = Tree("[Content_Types].xml");
    xmlNode* typesRoot = xmlDocGetRootElement(types);
    // The new part needs its own Override, since the default for .xml is plain application/xml.
    xmlNode* over = xmlNewChild(typesRoot, typesRoot->ns, X("Override"), nullptr);
    xmlNewProp(over, X("PartName"), X("/" + part));
    xmlNewProp(over, X("ContentType"), X(kWorksheetContent));

    // The new worksheet takes the workbook root's own namespace (kMain when the root has none), so
    // its elements match the workbook's.
    const xmlChar* mainNs = root->ns ? root->ns->href : X(kMain);
    package_->Put(part, std::string(kDecl) + "<worksheet xmlns=\"" +
                            reinterpret_cast<const char*>(mainNs) + "\"><sheetData/></worksheet>");
    // The stored name is the UTF-8 form, as Load keeps it, and the index returned is the new last
    // one.
    sheets_.push_back({utf8, part, true});
    return static_cast<int>(sheets_.size()) - 1;
}

// Does nothing when Load found no calculation chain. Otherwise it removes every calcChain
// relationship, its part and its content-type override, then forgets the part.
void XlsxWorkbook::DropCalcChain() {
    if (calcChainPart_.empty()) return;
    const std::string relsPart = RelsOf(workbookPart_);
    xmlNode* relsRoot = xmlDocGetRootElement(Tree(relsPart));
    for (xmlNode* r = Child(relsRoot, "Relationship"); r;) {
        // The next sibling is taken before r may be freed, since a freed node's links cannot be
        // followed.
        xmlNode* next = Next(r, "Relationship");
        if (EndsWith(Attr(r, "Type"), "/calcChain")) {
            const std::string part = ResolveTarget(workbookPart_, Attr(r, "Target"));
            package_->Remove(part);
            xmlUnlinkNode(r);
            xmlFreeNode(r);
            // Overrides are matched by the part's absolute name; a package without content types
            // is left alone here.
            if (package_->Has("[Content_Types].xml")) {
                xmlNode* typesRoot = xmlDocGetRootElement(Tree("[Content_Types].xml"));
                for (xmlNode* o = Child(typesRoot, "Override"); o;) {
                    xmlNode* after = Next(o, "Override");
                    if (Attr(o, "PartName") == "/" + part) {
                        xmlUnlinkNode(o);
                        xmlFreeNode(o);
                    }
                    o = after;
                }
            }
        }
        r = next;
    }
    calcChainPart_.clear();
}

// Trees are serialized into the package only now, so every change made through Tree goes out in
// one pass. Once the package's SaveAs closes the archive, the workbook cannot be changed or saved
// again.
void XlsxWorkbook::SaveAs(const AnsiString& FileName) {
    for (const auto& t : trees_)
        package_->Put(t.first, Serialize(t.second.get()));
    trees_.clear();
    package_->SaveAs(FileName);
}
