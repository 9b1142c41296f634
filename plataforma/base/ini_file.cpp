#include "plataforma/base/ini_file.h"

#include "plataforma/base/cp1252.h"
#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/string_list.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Recortar(std::string_view s) {
    while (!s.empty() && EsBlanco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && EsBlanco(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string SinComillas(std::string_view valor) {
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
        valor.back() == valor.front())
        valor = valor.substr(1, valor.size() - 2);
    return std::string(valor);
}

// How a value is written so that reading gives it back: between double quotes when it begins
// or ends with what reading drops (blanks, tabs, quotes).
std::string Escrito(const std::string& valor) {
    auto seCae = [](char c) { return EsBlanco(c) || c == '"' || c == '\''; };
    if (!valor.empty() && (seCae(valor.front()) || seCae(valor.back()))) return '"' + valor + '"';
    return valor;
}

bool TieneSaltoDeLinea(const AnsiString& texto) {
    return texto.str().find_first_of("\r\n") != std::string::npos;
}

bool EsComentario(std::string_view linea) {
    return !linea.empty() && (linea.front() == ';' || linea.front() == '#');
}

// Hexadecimal after "0x" or "$", as the class library's ReadInteger takes it.
bool LeerHexadecimal(const std::string& texto, int& valor) {
    size_t inicio = texto.rfind("0x", 0) == 0 || texto.rfind("0X", 0) == 0 ? 2
                    : texto.rfind('$', 0) == 0                             ? 1
                                                                           : 0;
    if (inicio == 0 || inicio == texto.size()) return false;
    unsigned long long acumulado = 0;
    for (size_t i = inicio; i < texto.size(); ++i) {
        char c = texto[i];
        int cifra = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (cifra < 0) return false;
        acumulado = acumulado * 16 + static_cast<unsigned>(cifra);
        if (acumulado > UINT_MAX) return false;
    }
    // Eight digits cover the whole 32 bits, negative values included ("$FFFFFFFF" is -1).
    valor = static_cast<int>(static_cast<unsigned>(acumulado));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// IniDocument

std::string IniDocument::Fold(std::string_view name) {
    std::string plegado(name);
    for (char& c : plegado)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return plegado;
}

void IniDocument::Parse(std::string_view text) {
    sections_.clear();
    index_.clear();
    Section preambulo;
    preambulo.header = false;
    sections_.push_back(std::move(preambulo));
    size_t actual = 0;

    // A UTF-8 byte order mark (as some editors save) is not part of the first line; it is
    // written back with the file.
    bom_ = text.substr(0, kMarcaUtf8.size()) == kMarcaUtf8;
    if (bom_) text.remove_prefix(kMarcaUtf8.size());
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t fin = text.find('\n', pos);
        std::string_view linea = text.substr(pos, fin == std::string_view::npos ? fin : fin - pos);
        if (fin == std::string_view::npos && linea.empty()) break;
        pos = fin == std::string_view::npos ? text.size() + 1 : fin + 1;
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);

        std::string_view recortada = Recortar(linea);
        if (!recortada.empty() && recortada.front() == '[') {
            size_t cierre = recortada.find(']');
            std::string nombre(Recortar(
                recortada.substr(1, cierre == std::string_view::npos ? cierre : cierre - 1)));
            auto existente = index_.find(Fold(nombre));
            if (existente != index_.end()) {
                actual = existente->second;
            } else {
                Section nueva;
                nueva.name = std::move(nombre);
                sections_.push_back(std::move(nueva));
                actual = sections_.size() - 1;
                index_.emplace(Fold(sections_[actual].name), actual);
            }
            continue;
        }

        Line nueva;
        nueva.raw = std::string(linea);
        size_t igual = recortada.find('=');
        if (sections_[actual].header && !EsComentario(recortada) &&
            igual != std::string_view::npos) {
            std::string_view clave = Recortar(recortada.substr(0, igual));
            if (!clave.empty()) {
                nueva.entry = true;
                nueva.key = std::string(clave);
                nueva.value = SinComillas(Recortar(recortada.substr(igual + 1)));
            }
        }
        sections_[actual].lines.push_back(std::move(nueva));
    }
    for (Section& seccion : sections_)
        IndexKeys(seccion);
}

std::string IniDocument::Render() const {
    std::string texto(bom_ ? kMarcaUtf8 : std::string_view());
    for (const Section& seccion : sections_) {
        if (seccion.header) texto += "[" + seccion.name + "]\n";
        for (const Line& linea : seccion.lines) {
            texto += linea.edited ? linea.key + "=" + Escrito(linea.value) : linea.raw;
            texto += '\n';
        }
    }
    return texto;
}

void IniDocument::IndexKeys(Section& section) {
    section.keys.clear();
    for (size_t i = 0; i < section.lines.size(); ++i)
        if (section.lines[i].entry) section.keys.emplace(Fold(section.lines[i].key), i);
}

void IniDocument::IndexSections() {
    index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].header) index_.emplace(Fold(sections_[i].name), i);
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    auto it = index_.find(Fold(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    auto it = index_.find(Fold(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* seccion = FindSection(section);
    if (seccion == nullptr) return nullptr;
    auto it = seccion->keys.find(Fold(key));
    return it == seccion->keys.end() ? nullptr : &seccion->lines[it->second].value;
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> nombres;
    for (const Section& seccion : sections_)
        if (seccion.header) nombres.push_back(seccion.name);
    return nombres;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> claves;
    for (const auto& [clave, valor] : Entries(section))
        claves.push_back(clave);
    return claves;
}

std::vector<std::pair<std::string, std::string>>
IniDocument::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> pares;
    const Section* seccion = FindSection(section);
    if (seccion == nullptr) return pares;
    for (size_t i = 0; i < seccion->lines.size(); ++i) {
        const Line& linea = seccion->lines[i];
        // A repeated key is listed once, where it first appears.
        if (linea.entry && seccion->keys.at(Fold(linea.key)) == i)
            pares.emplace_back(linea.key, linea.value);
    }
    return pares;
}

IniDocument::Section& IniDocument::SectionFor(std::string_view name) {
    if (Section* existente = FindSection(name)) return *existente;
    // A blank line keeps the new section apart from the text before it.
    Section& ultima = sections_.back();
    bool separar = ultima.lines.empty()
                       ? ultima.header
                       : ultima.lines.back().edited || !Recortar(ultima.lines.back().raw).empty();
    if (separar) ultima.lines.push_back(Line());
    Section nueva;
    nueva.name = std::string(name);
    sections_.push_back(std::move(nueva));
    index_.emplace(Fold(name), sections_.size() - 1);
    return sections_.back();
}

bool IniDocument::AddSection(std::string_view section) {
    if (HasSection(section)) return false;
    SectionFor(section);
    return true;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* seccion = &SectionFor(section);
    auto it = seccion->keys.find(Fold(key));
    if (it != seccion->keys.end()) {
        Line& linea = seccion->lines[it->second];
        if (linea.value == value) return false;
        linea.value = std::string(value);
        linea.edited = true;
        return true;
    }

    Line nueva;
    nueva.entry = true;
    nueva.edited = true;
    nueva.key = std::string(key);
    nueva.value = std::string(value);
    // After the section's last line with text, before the blank lines that end it.
    size_t pos = seccion->lines.size();
    while (pos > 0 && !seccion->lines[pos - 1].edited &&
           Recortar(seccion->lines[pos - 1].raw).empty())
        --pos;
    const std::string plegada = Fold(nueva.key);
    seccion->lines.insert(seccion->lines.begin() + static_cast<std::ptrdiff_t>(pos),
                          std::move(nueva));
    // At the end (as most keys are added) the other lines keep their places.
    if (pos + 1 == seccion->lines.size())
        seccion->keys.emplace(plegada, pos);
    else
        IndexKeys(*seccion);
    return true;
}

bool IniDocument::EraseSection(std::string_view section) {
    auto it = index_.find(Fold(section));
    if (it == index_.end()) return false;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    IndexSections();
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* seccion = FindSection(section);
    if (seccion == nullptr) return false;
    std::string plegada = Fold(key);
    size_t antes = seccion->lines.size();
    std::erase_if(seccion->lines,
                  [&](const Line& linea) { return linea.entry && Fold(linea.key) == plegada; });
    if (seccion->lines.size() == antes) return false;
    IndexKeys(*seccion);
    return true;
}

// ---------------------------------------------------------------------------------------
// TCustomIniFile

int TCustomIniFile::ReadInteger(const AnsiString& Section, const AnsiString& Ident,
                                int Default) const {
    std::string valor = ReadString(Section, Ident, AnsiString()).str();
    int leido = 0;
    if (LeerHexadecimal(valor, leido)) return leido;
    return StrToIntDef(AnsiString(valor), Default);
}

bool TCustomIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident,
                              bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

void TCustomIniFile::WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

// ---------------------------------------------------------------------------------------
// TIniFile

namespace {

// The signature of a file; a file that does not exist has the empty one.
template <class S> S FirmaDe(const AnsiString& ruta) {
    S firma;
    struct stat st;
    // The file of the name as written first (what a save writes); only when there is none,
    // the one found without regard to case, which the store then reads.
    std::string nativa = NativePathForWriting(ruta);
    if (nativa.empty()) return firma;
    if (::stat(nativa.c_str(), &st) != 0 &&
        (nativa = NativePath(ruta), ::stat(nativa.c_str(), &st) != 0))
        return firma;
    firma.device = st.st_dev;
    firma.inode = st.st_ino;
    firma.size = static_cast<unsigned long long>(st.st_size);
    firma.seconds = st.st_mtim.tv_sec;
    firma.nanoseconds = st.st_mtim.tv_nsec;
    return firma;
}

// How long a write waits for its turn while the file does not change, as long as a database
// file locked by another program is waited for: a program that holds the turn that long without
// writing is stuck. While others' writes go through, the wait goes on.
constexpr auto kEsperaCerrojo = std::chrono::milliseconds(2000);

// The turn that makes settings writes to one file take turns: the file is read again, written
// and renamed while it is held, so that two programs writing the same file, however each names
// it, never lose each other's keys. An advisory lock on a lock file beside the file written
// (".<name>.lock", as the file is replaced by a new one at each write, so a lock on it would
// not be seen by the next writer); a folder where the file can be written can take it, even
// one that cannot be listed. The lock file is removed when the turn ends; a writer whose lock
// file was removed while it waited takes the one there now. Held until destroyed.
class TurnoDeAjustes {
public:
    // `fichero`: the file-system name of the file written, links followed.
    explicit TurnoDeAjustes(const std::string& fichero) {
        const size_t barra = fichero.rfind('/');
        std::string base = fichero.substr(barra == std::string::npos ? 0 : barra + 1);
        // Within the system's name limit; names that share their first 200 bytes share a turn.
        if (base.size() > 200) base.resize(200);
        ruta_ =
            fichero.substr(0, barra == std::string::npos ? 0 : barra + 1) + "." + base + ".lock";
    }
    ~TurnoDeAjustes() {
        if (fd_ < 0) return;
        // While it is held no other writer removes or replaces it.
        if (quitar_) ::unlink(ruta_.c_str());
        ::close(fd_); // closing releases the lock
    }
    TurnoDeAjustes(const TurnoDeAjustes&) = delete;
    TurnoDeAjustes& operator=(const TurnoDeAjustes&) = delete;

    enum class Resultado { Tomado, Agotado, SinCerrojo };
    // Agotado when the turn did not come while the file (`cambia` gives its state) stayed as it
    // was for the whole wait; SinCerrojo when the lock file cannot be opened.
    template <class F> Resultado Tomar(F cambia) {
        auto estado = cambia();
        auto limite = std::chrono::steady_clock::now() + kEsperaCerrojo;
        for (;;) {
            if (fd_ < 0 && !Abrir()) return Resultado::SinCerrojo;
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                if (EnSuSitio()) {
                    quitar_ = true;
                    return Resultado::Tomado;
                }
                // Removed by the writer that held it: the turn is on the one there now.
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                // No locks on this disk: nothing to take turns with.
                quitar_ = true;
                return Resultado::Tomado;
            }
            if (auto ahora = cambia(); ahora != estado) {
                estado = ahora;
                limite = std::chrono::steady_clock::now() + kEsperaCerrojo;
            } else if (std::chrono::steady_clock::now() >= limite) {
                return Resultado::Agotado;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const std::string& Ruta() const { return ruta_; }

private:
    bool Abrir() {
        // Never through a link someone left in its place; a lock needs no writing, so another
        // user's lock file that may only be read still serves.
        constexpr int kComun = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        fd_ = ::open(ruta_.c_str(), O_RDWR | O_CREAT | kComun, 0666);
        if (fd_ < 0 && errno == EACCES) fd_ = ::open(ruta_.c_str(), O_RDONLY | kComun);
        return fd_ >= 0;
    }
    // Whether the lock file held is still the one of that name.
    bool EnSuSitio() const {
        struct stat abierto, nombrado;
        return ::fstat(fd_, &abierto) == 0 && ::lstat(ruta_.c_str(), &nombrado) == 0 &&
               abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
    }

    std::string ruta_;
    int fd_ = -1;
    bool quitar_ = false; // removed when the turn ends
};

} // namespace

TIniFile::TIniFile(const AnsiString& FileName) : TCustomIniFile(FileName) {
    Read();
}

TIniFile::~TIniFile() {
    try {
        UpdateFile();
    } catch (...) {
    }
}

void TIniFile::Read() {
    // The signature first: a file replaced in between is read again at the next look.
    read_ = FirmaDe<Signature>(GetFileName());
    // Held open, the file read keeps its number: a file that replaces it cannot get the same
    // one and pass for it.
    held_ = std::make_unique<FileReader>(GetFileName());
    std::string contenido;
    // A file that is there and cannot be read is read as an empty one (and never written:
    // UpdateFile reads it again).
    if (!held_->ReadAll(contenido)) contenido.clear();
    document_.Parse(contenido);
    for (const Change& cambio : pending_)
        Apply(document_, cambio);
}

void TIniFile::Refresh() {
    if (FirmaDe<Signature>(GetFileName()) != read_) Read();
}

void TIniFile::Apply(IniDocument& document, const Change& change) {
    switch (change.kind) {
    case Change::Set:
        document.Set(change.section, change.key, change.value);
        break;
    case Change::Delete:
        document.DeleteKey(change.section, change.key);
        break;
    case Change::Erase:
        document.EraseSection(change.section);
        break;
    }
}

void TIniFile::Record(Change change) {
    // A later change of the same key replaces the earlier one.
    if (change.kind != Change::Erase && !pending_.empty()) {
        Change& ultimo = pending_.back();
        if (ultimo.kind != Change::Erase && ultimo.section == change.section &&
            ultimo.key == change.key) {
            ultimo = std::move(change);
            return;
        }
    }
    pending_.push_back(std::move(change));
}

AnsiString TIniFile::ReadString(const AnsiString& Section, const AnsiString& Ident,
                                const AnsiString& Default) const {
    const std::string* valor = document_.Find(Section.str(), Ident.str());
    return valor ? AnsiString(*valor) : Default;
}

void TIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident,
                           const AnsiString& Value) {
    // A line break would end the line and start keys or sections of its own.
    if (TieneSaltoDeLinea(Section) || TieneSaltoDeLinea(Ident) || TieneSaltoDeLinea(Value))
        throw EIniFileException("No se puede escribir la clave \"" + Ident +
                                "\" en el fichero de configuración \"" + GetFileName() +
                                "\": tiene un salto de línea, que el fichero no admite");
    if (document_.Set(Section.str(), Ident.str(), Value.str()))
        Record({Change::Set, Section.str(), Ident.str(), Value.str()});
}

void TIniFile::EraseSection(const AnsiString& Section) {
    if (document_.EraseSection(Section.str())) Record({Change::Erase, Section.str(), {}, {}});
}

void TIniFile::DeleteKey(const AnsiString& Section, const AnsiString& Ident) {
    if (document_.DeleteKey(Section.str(), Ident.str()))
        Record({Change::Delete, Section.str(), Ident.str(), {}});
}

void TIniFile::UpdateFile() {
    if (pending_.empty()) return;
    AnsiString carpeta = ExtractFilePath(GetFileName());
    if (!carpeta.IsEmpty()) ForceDirectories(carpeta);
    const AnsiString prefijo =
        "No se puede escribir el fichero de configuración \"" + GetFileName() + "\": ";
    // The writer first: a file that is not a regular one, or that cannot be written, is
    // refused for what it is, and the writer names the file the turn is taken on.
    FileWriter escritor;
    if (!escritor.Open(GetFileName(), FileWriter::Mode::Text, true))
        throw EIniFileException(prefijo + escritor.ErrorText());
    // From reading it again to its rename, no other write to the file comes in between.
    TurnoDeAjustes turno(escritor.TargetPath());
    switch (turno.Tomar([this] { return FirmaDe<Signature>(GetFileName()); })) {
    case TurnoDeAjustes::Resultado::Tomado:
        break;
    case TurnoDeAjustes::Resultado::Agotado:
        throw EIniFileException(prefijo + "otro programa lo está escribiendo y no ha terminado");
    case TurnoDeAjustes::Resultado::SinCerrojo:
        throw EIniFileException(prefijo + "no se puede abrir \"" + FromNativePath(turno.Ruta()) +
                                "\", que hace que los programas lo escriban por turnos");
    }
    // The file as it is now, under exactly the name written (never another that differs only
    // in case): what others wrote since it was read stays.
    std::string contenido;
    if (!ReadFileBeingReplaced(GetFileName(), contenido))
        throw EIniFileException(prefijo + "no se puede leer, y escribirlo perdería lo que tiene");
    IniDocument documento;
    documento.Parse(contenido);
    for (const Change& cambio : pending_)
        Apply(documento, cambio);
    const std::string texto = documento.Render();
    escritor.Write(texto.data(), texto.size());
    if (!escritor.Commit()) throw EIniFileException(prefijo + escritor.ErrorText());
    document_ = std::move(documento);
    pending_.clear();
    read_ = FirmaDe<Signature>(GetFileName());
    held_ = std::make_unique<FileReader>(GetFileName());
}

void TIniFile::ReadSection(const AnsiString& Section, TStrings& Strings) const {
    Strings.Clear();
    for (const std::string& clave : document_.KeyNames(Section.str()))
        Strings.Add(clave);
}

void TIniFile::ReadSections(TStrings& Strings) const {
    Strings.Clear();
    for (const std::string& nombre : document_.SectionNames())
        Strings.Add(nombre);
}

void TIniFile::ReadSectionValues(const AnsiString& Section, TStrings& Strings) const {
    Strings.Clear();
    for (const auto& [clave, valor] : document_.Entries(Section.str()))
        Strings.Add(AnsiString(clave + "=" + valor));
}

bool TIniFile::SectionExists(const AnsiString& Section) const {
    return document_.HasSection(Section.str());
}

bool TIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident) const {
    return document_.Find(Section.str(), Ident.str()) != nullptr;
}
