/*
 * Holds an Office zip archive in memory through libzip, over a buffer source that the package also
 * keeps a reference to. Put stores each entry's new data in added_ and points pending_ at it, so
 * Read returns the latest data put without going back to libzip, while libzip gets its own copy
 * for the archive. Close has libzip write the archive into the kept source and reads it back as
 * bytes, and SaveAs hands those bytes to FileWriter. After Close the archive handle is gone, so
 * Close or SaveAs must be the last call. OpenOfficeFile checks the file on disk before it builds a
 * package from the file's bytes.
 */
#include "plataforma/office/zip_package.h"

#include "plataforma/base/file_writer.h"
#include "plataforma/base/files.h"
#include "plataforma/office/office_error.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Whole megabytes, rounded down: kMaxEntrySize gives "256 MB".
AnsiString Megabytes(uint64_t Bytes) {
    return AnsiString(static_cast<int>(Bytes >> 20)) + " MB";
}

// A buffer source over a copy of the bytes that libzip owns: once an archive is written into
// its source, libzip frees the buffers it was given.
zip_source_t* OwnedBuffer(const std::string& Bytes, zip_error_t* Error) {
    // Empty data is no buffer at all (libzip would not free one).
    if (Bytes.empty()) return zip_source_buffer_create(nullptr, 0, 0, Error);
    // When malloc fails, null is returned without setting Error; callers treat a null source as
    // failure.
    void* copy = std::malloc(Bytes.size());
    if (!copy) return nullptr;
    std::memcpy(copy, Bytes.data(), Bytes.size());
    // Passing 1 hands the copy to libzip; if no source is created, the copy is still ours and is
    // freed here.
    zip_source_t* source = zip_source_buffer_create(copy, Bytes.size(), 1, Error);
    if (!source) std::free(copy);
    return source;
}

} // namespace

// ZIP_TRUNCATE makes the archive start with no entries.
ZipPackage::ZipPackage() : name_("") {
    zip_error_t error;
    zip_error_init(&error);
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (source_) zip_ = zip_open_from_source(source_, ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The message is copied before zip_error_fini releases the error. KeepSource runs before the
    // throw, so a failed open still frees the source.
    const AnsiString text = zip_error_strerror(&error);
    zip_error_fini(&error);
    KeepSource();
    if (!zip_) throw EOfficeError("No se puede crear el fichero comprimido: " + text);
}

ZipPackage::ZipPackage(const std::string& Bytes, const AnsiString& Name) : name_(Name) {
    zip_error_t error;
    zip_error_init(&error);
    source_ = OwnedBuffer(Bytes, &error);
    // ZIP_CHECKCONS makes libzip check the archive's consistency on opening, so a damaged archive
    // fails here rather than on a later read.
    if (source_) zip_ = zip_open_from_source(source_, ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    KeepSource();
    if (!zip_) {
        throw EOfficeError("El fichero " + Name +
                           " está dañado o no es un fichero comprimido (zip) de Office");
    }
}

// On success the source's reference count is raised, so the source still holds the written archive
// for Close after zip_close releases the archive's hold.
void ZipPackage::KeepSource() {
    if (!source_) return;
    if (zip_) {
        // The archive holds the source too; the package keeps it to read the written archive.
        zip_source_keep(source_);
    } else {
        zip_source_free(source_);
        source_ = nullptr;
    }
}

ZipPackage::~ZipPackage() {
    // zip_discard drops the archive without writing the changes; after Close zip_ is null, and
    // only the source is freed.
    if (zip_) zip_discard(zip_);
    if (source_) zip_source_free(source_);
}

void ZipPackage::Fail(const AnsiString& What) const {
    throw EOfficeError("El fichero " + name_ + " está dañado: " + What);
}

bool ZipPackage::Has(const std::string& Entry) const {
    return zip_ && zip_name_locate(zip_, Entry.c_str(), 0) >= 0;
}

std::string ZipPackage::Read(const std::string& Entry, uint64_t Limit) const {
    // Data put earlier is returned as it is, without checking Limit.
    if (const auto p = pending_.find(Entry); p != pending_.end()) return *p->second;
    const zip_int64_t index = zip_ ? zip_name_locate(zip_, Entry.c_str(), 0) : -1;
    if (index < 0) Fail("falta la parte " + AnsiString(Entry));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, 0, &st) != 0) Fail("la parte " + AnsiString(Entry));
    // A stated size over Limit fails before anything is read; without a stated size, the loop's
    // check is the only one.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > Limit)
        Fail("la parte " + AnsiString(Entry) + " ocupa más de " + Megabytes(Limit));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_, index, 0),
                                                           zip_fclose);
    if (!file) Fail("la parte " + AnsiString(Entry) + " no se puede leer: " + zip_strerror(zip_));
    std::string data;
    // The stated size is only a hint: the read stops at the limit whatever it says.
    data.reserve(static_cast<size_t>(std::min<uint64_t>(st.size, Limit)));
    char buffer[65536];
    for (;;) {
        // Reads in 64 KiB blocks and checks the total before each append, so no more than Limit
        // bytes are ever held.
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            Fail("la parte " + AnsiString(Entry) +
                 " no se puede leer: " + zip_file_strerror(file.get()));
        if (n == 0) break;
        if (data.size() + static_cast<uint64_t>(n) > Limit)
            Fail("la parte " + AnsiString(Entry) + " ocupa más de " + Megabytes(Limit));
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

void ZipPackage::Put(const std::string& Entry, std::string Data) {
    // added_ is a list, so the kept string never moves when more are added and pending_ may point
    // at it; replaced data stays in the list for as long as the package lives.
    added_.push_back(std::move(Data));
    const std::string& kept = added_.back();
    pending_[Entry] = &kept;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = OwnedBuffer(kept, &error);
    zip_error_fini(&error);
    // ZIP_FL_OVERWRITE replaces an entry of the same name. On success libzip owns the source; on
    // failure the source is freed here.
    const zip_int64_t index =
        source ? zip_file_add(zip_, Entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
               : -1;
    if (index < 0) {
        if (source) zip_source_free(source);
        throw EOfficeError("No se puede escribir la parte " + AnsiString(Entry) + ": " +
                           zip_strerror(zip_));
    }
    // The fastest deflate: the parts are markup that packs well at any level, and a large
    // sheet takes many times longer at the default one.
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

void ZipPackage::Remove(const std::string& Entry) {
    // An entry that is neither in the archive nor put is ignored.
    const zip_int64_t index = zip_name_locate(zip_, Entry.c_str(), 0);
    if (index >= 0) zip_delete(zip_, static_cast<zip_uint64_t>(index));
    pending_.erase(Entry);
}

std::string ZipPackage::Close() {
    // zip_close writes the archive, with every change, into source_; the failure text is taken
    // before the throw.
    if (zip_close(zip_) != 0) {
        const AnsiString text = zip_strerror(zip_);
        throw EOfficeError("No se puede componer el fichero " + name_ + ": " + text);
    }
    // The handle is gone after a successful close, so the destructor must not discard it.
    zip_ = nullptr;
    std::string out;
    zip_stat_t st;
    zip_stat_init(&st);
    // The source is opened to read its whole written content at once, and a short read counts as
    // failure.
    if (zip_source_stat(source_, &st) != 0 || zip_source_open(source_) != 0)
        throw EOfficeError("No se puede componer el fichero " + name_);
    out.resize(static_cast<size_t>(st.size));
    const zip_int64_t n = zip_source_read(source_, out.data(), out.size());
    zip_source_close(source_);
    if (n < 0 || static_cast<uint64_t>(n) != st.size)
        throw EOfficeError("No se puede componer el fichero " + name_);
    return out;
}

void ZipPackage::SaveAs(const AnsiString& FileName) {
    // Close runs first, so a failure to compose the archive raises before the file is touched.
    const std::string bytes = Close();
    FileWriter w;
    if (!w.Open(FileName, FileWriter::Mode::Binary)) throw EOfficeError(w.ErrorText());
    w.Write(bytes.data(), bytes.size());
    if (!w.Commit()) throw EOfficeError(w.ErrorText());
}

std::unique_ptr<ZipPackage> OpenOfficeFile(const AnsiString& FileName, const char* Legacy,
                                           FileLookup Lookup) {
    struct stat st;
    const std::string path = NativePath(FileName, Lookup);
    // A special file, whose kind comes back as a non-empty text, is refused before stat, so
    // nothing is read from it.
    if (const char* kind = SpecialFileKind(path); *kind)
        throw EOfficeError("El fichero " + FileName + " no es un fichero normal: es " + kind);
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EOfficeError("No se encuentra el fichero " + FileName);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (static_cast<uint64_t>(st.st_size) > ZipPackage::kMaxFileSize)
        throw EOfficeError("El fichero " + FileName + " ocupa más de " +
                           Megabytes(ZipPackage::kMaxFileSize));
    std::string bytes;
    if (!FileReader(FileName, Lookup).ReadAll(bytes))
        throw EOfficeError("No se puede abrir el fichero " + FileName);
    // The header of a compound document, the container of the earlier binary formats.
    if (bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
        throw ELegacyOfficeFile("El fichero " + FileName + Legacy);
    return std::make_unique<ZipPackage>(bytes, FileName);
}
