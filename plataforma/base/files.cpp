/*
 * Turns program paths (Windows-1252 text, "\" or "/" separators, matched without regard to case)
 * into native UTF-8 paths with "/", and where the spelling given names nothing, matches each
 * component against the folder's entries without regard to case. NativePath resolves the whole
 * path, while NativePathForWriting resolves only the folder and keeps the file name as spelled.
 * The existence checks, folder creation, deletion and change of folder all go through NativePath.
 * FileReader opens only regular files and reads them whole; ReadFileBeingReplaced reads the file
 * that a save through the same path would replace.
 */
#include "plataforma/base/files.h"

#include "plataforma/base/cp1252.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool Existe(const std::string& ruta) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as existing and is never
    // looked up by case.
    return ::lstat(ruta.c_str(), &st) == 0;
}

bool EsLetraDeUnidad(const std::string& ruta) {
    // A path such as "C:..." is handed back untouched by NativePath and NativePathForWriting.
    return ruta.size() >= 2 && ruta[1] == ':' &&
           ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
}

std::string Mayusculas(const std::string& cp) {
    return AnsiUpperCase(AnsiString(cp)).str();
}

// The entry of the folder whose name equals the component without regard to case (both
// compared in their Windows-1252 form); empty when none. Names that Windows-1252 cannot
// hold never match. Among several matches the smallest name wins, so the answer does not
// depend on the order the folder lists them in.
std::string EntradaSinCaja(const std::string& carpeta, const std::string& componente) {
    DIR* dir = ::opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!dir) return std::string();
    const std::string buscado = Mayusculas(cp1252::FromUtf8(componente));
    std::string elegido;
    while (dirent* e = ::readdir(dir)) {
        std::string nombre = e->d_name;
        if (nombre == "." || nombre == "..") continue;
        std::string cp = cp1252::FromUtf8(nombre);
        // A name that does not come back byte for byte from the Windows-1252 round trip cannot be
        // held by Windows-1252, so it is skipped.
        if (cp1252::ToUtf8(cp) != nombre) continue;
        // Names compare bytewise, so with both "A.TXT" and "a.TXT" present, "A.TXT" is chosen.
        if (Mayusculas(cp) == buscado && (elegido.empty() || nombre < elegido)) elegido = nombre;
    }
    ::closedir(dir);
    return elegido;
}

// Matches each component from the root (or the current folder) without regard to case; from
// the first component that matches nothing on, the given spelling stays.
std::string ResolverSinCaja(const std::string& ruta) {
    std::vector<std::string> componentes;
    size_t i = 0;
    // Empty components are dropped, so "//a///b/" gives {"a", "b"}; when i reaches the size, find
    // returns npos and the loop ends with i one past it.
    while (i <= ruta.size()) {
        size_t fin = ruta.find('/', i);
        if (fin == std::string::npos) fin = ruta.size();
        if (fin > i) componentes.push_back(ruta.substr(i, fin - i));
        i = fin + 1;
    }
    // The caller must pass a non-empty path: both callers return before this point on an empty
    // one.
    const bool absoluta = ruta[0] == '/';
    const bool barraFinal = ruta.back() == '/';
    std::string resultado = absoluta ? "/" : "";
    bool perdida = false;
    for (size_t k = 0; k < componentes.size(); ++k) {
        const std::string& c = componentes[k];
        std::string carpeta = resultado;
        std::string siguiente = resultado + c;
        // "." and "..", and a component that exists as spelled, are kept as written. For
        // "/home/Ana/x" with only "/home/ana/x" on disk, "Ana" is missing,
        // EntradaSinCaja("/home/", "Ana") gives "ana", and the result is "/home/ana/x".
        if (!perdida && c != "." && c != ".." && !Existe(siguiente)) {
            std::string encontrado = EntradaSinCaja(carpeta, c);
            if (encontrado.empty())
                perdida = true;
            else
                siguiente = resultado + encontrado;
        }
        resultado = siguiente;
        // Separators are put back only between components, and at the end when the path had one
        // there, so "a//b/" comes out as "a/b/".
        if (k + 1 < componentes.size() || barraFinal) resultado += '/';
    }
    return resultado;
}

// The path without its trailing "/" (the root stays "/").
std::string SinBarraFinal(std::string ruta) {
    while (ruta.size() > 1 && ruta.back() == '/')
        ruta.pop_back();
    return ruta;
}

AnsiString ConBarraFinal(const std::string& nativa) {
    AnsiString r = FromNativePath(nativa);
    if (r.IsEmpty() || r.str().back() != '/') r += '/';
    return r;
}

// The program path in UTF-8 with "/" separators, nothing looked up.
std::string ConBarrasNativas(const AnsiString& ruta) {
    std::string nativa = cp1252::ToUtf8(ruta.str());
    for (char& c : nativa)
        if (c == '\\') c = '/';
    return nativa;
}

} // namespace

std::string NativePath(const AnsiString& ruta) {
    if (ruta.IsEmpty()) return std::string();
    const std::string nativa = ConBarrasNativas(ruta);
    // The case lookup runs only for a path missing as spelled, which leaves a path that does exist
    // as it is.
    if (EsLetraDeUnidad(nativa) || Existe(nativa)) return nativa;
    return ResolverSinCaja(nativa);
}

std::string NativePathForWriting(const AnsiString& ruta) {
    if (ruta.IsEmpty()) return std::string();
    const std::string nativa = ConBarrasNativas(ruta);
    const size_t barra = nativa.rfind('/');
    // A bare name stays as given, because the current folder is never searched.
    if (barra == std::string::npos || EsLetraDeUnidad(nativa)) return nativa;
    std::string carpeta = nativa.substr(0, barra + 1);
    if (carpeta == "/" || Existe(carpeta)) return nativa;
    // Only the folder is resolved, so that a new file is created with the caller's spelling of its
    // name.
    return ResolverSinCaja(carpeta) + nativa.substr(barra + 1);
}

AnsiString FromNativePath(const std::string& ruta) {
    return AnsiString(cp1252::FromUtf8(ruta));
}

AnsiString DisplayPath(const AnsiString& ruta) {
    return FromNativePath(NativePath(ruta));
}

bool SameFile(const AnsiString& una, const AnsiString& otra) {
    std::error_code ec;
    // With the error_code overload, a missing file or any other error reads as false rather than
    // throwing.
    return std::filesystem::equivalent(NativePath(una), NativePath(otra), ec);
}

const char* SpecialFileKind(const std::string& nativa) {
    struct stat st;
    // stat follows links. A missing path or a regular file gives "", which callers test with
    // *tipo.
    if (nativa.empty() || ::stat(nativa.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "una carpeta";
    if (S_ISFIFO(st.st_mode)) return "una tubería";
    if (S_ISSOCK(st.st_mode)) return "un socket";
    return "un dispositivo";
}

bool FileExists(const AnsiString& ruta) {
    return FileExists(ruta, FileLookup::AnyCase);
}

bool FileExists(const AnsiString& ruta, FileLookup como) {
    struct stat st;
    std::string nativa = NativePath(ruta, como);
    // Because stat follows links, a link to a regular file counts as a file.
    return !nativa.empty() && ::stat(nativa.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const AnsiString& ruta) {
    struct stat st;
    std::string nativa = NativePath(ruta);
    return !nativa.empty() && ::stat(nativa.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const AnsiString& ruta) {
    std::string nativa = SinBarraFinal(NativePath(ruta));
    if (nativa.empty()) return false;
    std::error_code ec;
    // The result is judged by is_directory, so a folder that already exists gives true and the
    // error from create_directories is not looked at.
    std::filesystem::create_directories(nativa, ec);
    return std::filesystem::is_directory(nativa, ec);
}

bool DeleteFile(const AnsiString& ruta) {
    std::string nativa = NativePath(ruta);
    // unlink removes a symbolic link itself, never the file it names.
    return !nativa.empty() && ::unlink(nativa.c_str()) == 0;
}

AnsiString GetExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where /proc cannot be read, the current folder stands in.
    if (ec) return GetCurrentDir();
    return ConBarraFinal(exe.parent_path().string());
}

AnsiString GetCurrentDir() {
    std::error_code ec;
    std::filesystem::path actual = std::filesystem::current_path(ec);
    if (ec) return AnsiString();
    return ConBarraFinal(actual.string());
}

bool SetCurrentDir(const AnsiString& ruta) {
    std::string nativa = NativePath(ruta);
    return !nativa.empty() && ::chdir(nativa.c_str()) == 0;
}

namespace {
int UltimoSeparador(const AnsiString& ruta) {
    // Taken from how it is used below: the position, counted from 1, of the last "\" or "/", or 0
    // when there is none. With 0, ExtractFilePath gives "" and ExtractFileName the whole path, and
    // "C:\a\b.txt" splits into "C:\a\" and "b.txt".
    return ruta.LastDelimiter("\\/");
}
} // namespace

AnsiString ExtractFilePath(const AnsiString& ruta) {
    return ruta.SubString(1, UltimoSeparador(ruta));
}

AnsiString ExtractFileName(const AnsiString& ruta) {
    return ruta.SubString(UltimoSeparador(ruta) + 1, ruta.Length());
}

FileReader::FileReader(const AnsiString& ruta) : FileReader(NativePath(ruta), 0) {}

FileReader::FileReader(const AnsiString& ruta, FileLookup como)
    : FileReader(NativePath(ruta, como), 0) {}

// The unused int only sets this native-path constructor apart from the one that takes an
// AnsiString.
FileReader::FileReader(const std::string& nativa, int) {
    if (nativa.empty()) return;
    // Without blocking, so that a pipe nothing writes to, or a device, is seen for what it is
    // instead of waiting for ever; only a regular file is read.
    fd_ = ::open(nativa.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat st;
    // O_NONBLOCK is cleared only after the type check, so that reads of a regular file behave
    // normally afterwards.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    tamano_ = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

long FileReader::Read(char* destino, size_t n) {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t leidos = ::read(fd_, destino, n);
        // Only EINTR is retried. Any other error, or 0 at end of file, is handed back as is.
        if (leidos >= 0 || errno != EINTR) return static_cast<long>(leidos);
    }
}

bool FileReader::ReadAll(std::string& contenido, size_t delante) {
    if (!IsOpen()) return false;
    std::string leido;
    // The delante leading bytes are left as zeros for the caller. The extra byte lets end of file
    // show up without growing the buffer: a 100-byte file with delante 8 gets 109 bytes, reads
    // into [8, 108), and the next read returns 0.
    leido.resize(delante + (SizeHint() > 0 ? SizeHint() + 1 : 4096));
    size_t total = delante;
    for (;;) {
        // Doubling covers a file that grows while it is read, and a size hint of 0.
        if (total == leido.size()) leido.resize(leido.size() * 2);
        const long n = Read(leido.data() + total, leido.size() - total);
        // On a read error, contenido keeps what it held before.
        if (n < 0) return false;
        if (n == 0) break;
        total += static_cast<size_t>(n);
    }
    leido.resize(total);
    contenido = std::move(leido);
    return true;
}

bool ReadWholeFile(const AnsiString& ruta, std::string& contenido, size_t delante) {
    return FileReader(ruta).ReadAll(contenido, delante);
}

bool ReadFileBeingReplaced(const AnsiString& ruta, std::string& contenido) {
    const std::string nativa = NativePathForWriting(ruta);
    struct stat st;
    // A target that does not exist reads as empty and succeeds, since a save would create it. Any
    // other stat error falls through to FileReader, whose ReadAll then fails if it could not open
    // the file.
    if (!nativa.empty() && ::stat(nativa.c_str(), &st) != 0 && errno == ENOENT) {
        contenido.clear();
        return true;
    }
    return FileReader(nativa, 0).ReadAll(contenido, 0);
}
