#include "season/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "season/text.h"

namespace fs = std::filesystem;

namespace zb {

namespace {

std::optional<std::string> refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

// Why a thing that is not a plain file cannot be read as one.
std::string notAFile(mode_t mode) { return S_ISDIR(mode) ? "it is a folder" : "it is not a regular file"; }

}  // namespace

std::optional<std::string> readFile(const std::string& path, std::string* why) {
    // Looked at before it is opened: opening a device or a pipe can block
    // or have effects of its own.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return refuse(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(why, notAFile(st.st_mode));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return refuse(why, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return refuse(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(why, notAFile(st.st_mode));
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(why, std::strerror(errno));
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string cannotOpenText(const std::string& path, const std::string& why) {
    return "Cannot open file " + path + ": " + why;
}

bool nothingAt(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// The process id in a temporary file's name "<name>.tmp<pid>_<n>", or 0
// when the name is not of that pattern.
pid_t temporaryOwner(std::string_view name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const size_t bar = rest.find('_');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (bar == std::string_view::npos || bar > 9 || !digits(rest.substr(0, bar)) || !digits(rest.substr(bar + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, bar))));
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int createTemporary(const std::string& path, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = path + std::string(kTemporaryMark) + std::to_string(getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = temporaryOwner(it->path().filename().string());
        std::error_code kind;
        if (owner <= 0 || owner == getpid() || it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
        if (!processRuns(owner) && fs::remove(it->path(), kind)) ++removed;
    }
    return removed;
}

namespace {

// Writes the bytes to a new temporary file beside `path`; on failure the
// temporary is gone and `error` says why.
bool writeTemporary(const std::string& path, std::string_view bytes, std::string& tmp, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    // A folder or device in the file's place could never be replaced.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        errno = EISDIR;
        if (error) *error = std::string("cannot create: ") + std::strerror(errno);
        return false;
    }
    int fd = createTemporary(path, tmp);
    if (fd < 0) {
        if (error) *error = std::string("cannot create: ") + std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        ::close(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    return true;
}

bool replaceWith(const std::string& tmp, const std::string& path, std::string* error) {
    if (::rename(tmp.c_str(), path.c_str()) == 0) return true;
    if (error) *error = std::string("cannot replace: ") + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    std::string tmp;
    return writeTemporary(path, bytes, tmp, error) && replaceWith(tmp, path, error);
}

bool writeFilesAtomic(const std::vector<FileImage>& files, std::string* error, size_t* failed) {
    std::vector<std::string> temps;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string tmp;
        if (!writeTemporary(files[i].path, files[i].bytes, tmp, error)) {
            for (const std::string& t : temps) ::unlink(t.c_str());
            if (failed) *failed = i;
            return false;
        }
        temps.push_back(tmp);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (replaceWith(temps[i], files[i].path, error)) continue;
        for (size_t j = i + 1; j < files.size(); ++j) ::unlink(temps[j].c_str());
        if (failed) *failed = i;
        return false;
    }
    return true;
}

std::string joinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string r(dir);
    if (r.back() != '/') r += '/';
    r += name;
    return r;
}

std::string asFolder(std::string_view path) {
    std::string r(path);
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

std::string folderOf(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string fileNameOf(std::string_view path) {
    size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string(path) : std::string(path.substr(p + 1));
}

std::string findFileNoCase(const std::string& dir, std::string_view name) {
    std::string exact = joinPath(dir, name);
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (iequals(n, name) && it->is_regular_file(ec)) return joinPath(dir, n);
    }
    return {};
}

std::string resolveNoCase(const std::string& path) { return findFileNoCase(folderOf(path), fileNameOf(path)); }

bool existsNoCase(const std::string& path) { return !resolveNoCase(path).empty(); }

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto eq = [](char a, char b) { return iequals(std::string_view(&a, 1), std::string_view(&b, 1)); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> listFiles(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string n = it->path().filename().string();
        if (wildcardMatch(pattern, n)) names.push_back(n);
    }
    return names;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool makeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace zb
