#include "trends/trend_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "season/errors.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/folder_lock.h"
#include "season/held_messages.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"
#include "trends/versioned_file.h"

namespace zb {

namespace {

constexpr int kOlderVersions = 9;
constexpr int kFileAccessError = 75;
constexpr size_t kEmptyRecordBytes = 72;
constexpr int16_t kEmptyDescription = 0;
constexpr int16_t kTextDescription = 8;
constexpr const char* kMyTrendsStem = "_mytrends";
constexpr const char* kMyTrendsList = "the My Trends list";
constexpr const char* kSeekerList = "the Trend Seeker list";
constexpr const char* kNoMyTrends = "There are no trends in the MyTrends list yet.";
constexpr const char* kNoSeekerTrends =
    "There are no trends in the Seeker database yet.  Run Trend Seeker to create trends.";

// ---- little-endian pieces

class Writer {
public:
    template <class T>
    void put(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes_.append(b, sizeof(T));
    }
    // Text cut or padded with blanks to exactly n bytes.
    void text(const std::string& s, size_t n) {
        std::string t = s.substr(0, n);
        t.resize(n, ' ');
        bytes_ += t;
    }
    void raw(const std::string& s) { bytes_ += s; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    size_t left() const { return b_.size() - at_; }
    template <class T>
    bool get(T& v) {
        if (left() < sizeof(T)) return false;
        std::memcpy(&v, b_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool text(std::string& s, size_t n) {
        if (left() < n) return false;
        s.assign(b_.data() + at_, n);
        at_ += n;
        return true;
    }

private:
    std::string_view b_;
    size_t at_ = 0;
};

void putHeader(Writer& w, double date, const std::string& title, int32_t n) {
    w.put(date);
    w.text(trimBlanks(title), kTrendListTitleBytes);
    w.put(n);
}

void putRecord(Writer& w, const TrendRecord& r) {
    const TrendDef& d = r.Def;
    for (int16_t v : {d.TeamKind, d.Reserved, d.Team, d.ConfCode}) w.put(v);
    w.put(d.OppKind);
    w.put(d.OppValue);
    w.put(d.AfterBits);
    for (int16_t v : {d.AfterStreak, d.MarginSU, d.MarginATS, d.MarginOU, d.RestMode, d.RestLimit}) w.put(v);
    if (d.Description) {
        w.put(kTextDescription);
        w.put(to16(static_cast<long long>(d.Description->size())));
        w.raw(*d.Description);
    } else {
        w.put(kEmptyDescription);
    }
    for (int16_t v : {d.DateFlags, d.DateValue, d.FromIndex, d.ToIndex, r.Column, r.PointRange, r.Situation}) w.put(v);
    w.text(r.RecordText, kTrendRecordTextLength);
    w.put(r.Direction);
    w.put(r.Units);
}

bool getRecord(Reader& in, TrendRecord& r) {
    TrendDef& d = r.Def;
    int16_t type = 0;
    bool ok = in.get(d.TeamKind) && in.get(d.Reserved) && in.get(d.Team) && in.get(d.ConfCode) && in.get(d.OppKind) &&
              in.get(d.OppValue) && in.get(d.AfterBits) && in.get(d.AfterStreak) && in.get(d.MarginSU) &&
              in.get(d.MarginATS) && in.get(d.MarginOU) && in.get(d.RestMode) && in.get(d.RestLimit) && in.get(type);
    if (!ok || (type != kEmptyDescription && type != kTextDescription)) return false;
    d.Description.reset();
    if (type == kTextDescription) {
        int16_t length = 0;
        std::string text;
        if (!in.get(length) || length < 0 || !in.text(text, static_cast<size_t>(length))) return false;
        d.Description = std::move(text);
    }
    return in.get(d.DateFlags) && in.get(d.DateValue) && in.get(d.FromIndex) && in.get(d.ToIndex) && in.get(r.Column) &&
           in.get(r.PointRange) && in.get(r.Situation) && in.text(r.RecordText, kTrendRecordTextLength) &&
           in.get(r.Direction) && in.get(r.Units);
}

// Two empty records, after the user was told why; `unreadable`, when
// given, says why a file that is there could not be read.
void failedLoad(platform::Ui& ui, TrendListData& list, const char* message, const std::string& unreadable = {}) {
    ui.msgBox(message + unreadable, platform::mb::OkOnly, "Zembra");
    list = TrendListData{};
    list.Trends.assign(2, TrendRecord{});
}

// The longest record: 74 bytes and a description of 32767 characters.
constexpr uint64_t kLongestRecordBytes = 74 + 32767;
// No list of trends a user keeps comes near this.
constexpr uint64_t kLargestTrendListBytes = uint64_t{256} << 20;

// A list file, read no further than its header's count of records allows.
std::optional<std::string> readTrendListFile(const std::string& path, std::string* why) {
    const std::optional<std::string> head = readFileHead(path, kTrendListHeaderBytes, why);
    if (!head) return std::nullopt;
    uint64_t largest = kTrendListHeaderBytes;
    if (head->size() == kTrendListHeaderBytes) {
        int32_t n = 0;
        std::memcpy(&n, head->data() + kTrendListHeaderBytes - sizeof n, sizeof n);
        const uint64_t records = n < 0 ? 1 : static_cast<uint64_t>(n) + 1;
        largest = std::min(kLargestTrendListBytes, kTrendListHeaderBytes + records * kLongestRecordBytes);
    }
    return readFile(path, why, largest);
}

bool wholeList(std::string_view bytes) {
    TrendListData list;
    return decodeTrendList(bytes, list);
}

// A draft is the file a save wrote: every byte its header and records,
// dated, and titled without a NUL; not just bytes that decode (a run of
// zeros reads as an empty list).
bool wholeDraft(std::string_view bytes) {
    TrendListData list;
    size_t used = 0;
    return decodeTrendList(bytes, list, &used) && used == bytes.size() && std::isfinite(list.Date) &&
           list.Date > 0 && list.Title.find('\0') == std::string::npos;
}

const VersionedFormat kTrendListFormat{readTrendListFile, wholeList, wholeDraft};

// The list at `path`; false when there is none or it cannot be read, and
// then `unreadable` says why when a file is there.
bool readList(const std::string& path, TrendListData& list, std::string* unreadable = nullptr) {
    std::string why;
    const std::optional<std::string> bytes = readTrendListFile(path, &why);
    if (!bytes) {
        if (unreadable && !nothingAt(path)) *unreadable = "\r\n" + path + " could not be read: " + why + ".";
        return false;
    }
    return decodeTrendList(*bytes, list);
}

[[noreturn]] void saveFailed(const std::string& path, const std::string& reason) {
    throw ZbError(kFileAccessError, "The trend list " + path + " could not be saved: " + reason);
}

VersionPaths versionsOf(const Session& s, const std::string& stem) {
    VersionPaths versions;
    for (int k = 0; k <= kOlderVersions; ++k)
        versions.push_back(trendListPath(s.season, s.profile.EditionCode, stem, k));
    return versions;
}

void saveRotating(Session& s, const std::string& stem, const std::string& bytes) {
    const VersionPaths versions = versionsOf(s, stem);
    const std::string& current = versions[0];
    if (!makeFolders(folderOf(current))) saveFailed(current, "the folder " + folderOf(current) + " cannot be made");
    std::string error;
    if (!saveVersioned(versions, bytes, kTrendListFormat, error)) saveFailed(current, error);
}

// A save cut short leaves the whole list it was saving as the draft: its
// rotation is finished here and the user told. The file to read as the
// current list: the draft itself while it cannot be put in place, empty
// when there is none.
// While another program saves the list, its draft is that program's to
// finish: the current file is read.
std::string finishCutShortSave(Session& s, platform::Ui& ui, const std::string& stem, const std::string& what) {
    const VersionPaths versions = versionsOf(s, stem);
    std::string error;
    const DraftRecovery recovery = finishPendingDraft(versions, kTrendListFormat, error);
    if (recovery == DraftRecovery::None || recovery == DraftRecovery::Busy) return resolveNoCase(versions[0]);
    const std::string cutShort = "The last save of " + what + " was cut short.  ";
    if (recovery == DraftRecovery::Finished) {
        ui.msgBox(cutShort + "The list it was saving has been recovered.", platform::mb::OkOnly, "Zembra");
        return resolveNoCase(versions[0]);
    }
    ui.msgBox(cutShort + "The list it was saving is shown, but it could not be put in place: " + error,
              platform::mb::OkOnly | platform::mb::Exclamation, "Zembra");
    return draftOf(versions[0]);
}

}  // namespace

double trendDateValue(const platform::CivilTime& t, bool withTime) {
    const double day = FN_DateOfDay(FN_DayOfYMD(t.year, t.month, t.day));
    return withTime ? day + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0 : day;
}

std::string encodeTrendList(const TrendListData& list) {
    Writer w;
    putHeader(w, list.Date, list.Title, list.upperBound());
    for (const TrendRecord& r : list.Trends) putRecord(w, r);
    return w.take();
}

bool decodeTrendList(std::string_view bytes, TrendListData& out, size_t* used) {
    Reader in(bytes);
    TrendListData list;
    int32_t n = 0;
    if (!in.get(list.Date) || !in.text(list.Title, kTrendListTitleBytes) || !in.get(n)) return false;
    list.Title = trimBlanks(list.Title);
    if (n < 0 || static_cast<size_t>(n) > (bytes.size() - kTrendListHeaderBytes) / kEmptyRecordBytes) return false;
    list.Trends.assign(static_cast<size_t>(n) + 1, TrendRecord{});
    if (!(n == 0 && in.left() == 0))
        for (TrendRecord& r : list.Trends)
            if (!getRecord(in, r)) return false;
    if (used) *used = bytes.size() - in.left();
    out = std::move(list);
    return true;
}

std::string trendListPath(const SeasonDb& db, const std::string& editionCode, const std::string& stem, int version) {
    return db.DataDir + "trends/" + editionCode + stem + (version ? std::to_string(version) : std::string()) + ".dat";
}

int32_t countTrends(const SeasonDb& db, const TrendListData& list) {
    int32_t n = 0;
    for (size_t i = 1; i < list.Trends.size(); ++i) n += !isEmptyTrend(db, list.Trends[i]);
    return n;
}

namespace {

// The first start's My Trends file: the header alone, n = 0 and no record.
// Made under the folder's save lock, unless another program made the list
// meanwhile; `found` is then its path.
bool createEmptyMyTrends(Session& s, const std::string& path, std::string& found) {
    if (!makeFolders(folderOf(path))) return false;
    const FolderLock lock(folderOf(path));
    if (!lock.acquired()) return false;
    found = resolveNoCase(path);
    if (!found.empty()) return true;
    Writer w;
    putHeader(w, trendDateValue(s.services.clock.now(), false), "My Trends List - Currently Empty", 0);
    if (!writeFileAtomic(path, w.take())) return false;
    found = path;
    return true;
}

// TMS_LoadMyTrends with its messages through `ui`; none when the list
// could not be read.
std::optional<int32_t> loadMyTrends(Session& s, platform::Ui& ui, TrendListData& list) {
    const std::string path = myTrendsPath(s);
    std::string found = finishCutShortSave(s, ui, kMyTrendsStem, kMyTrendsList);
    // Something that is no file in the list's place is read, to say what it is.
    if (found.empty() && !nothingAt(path)) found = path;
    if (found.empty() && !createEmptyMyTrends(s, path, found)) {
        failedLoad(ui, list, kNoMyTrends);
        return std::nullopt;
    }
    TrendListData read;
    std::string unreadable;
    if (!readList(found, read, &unreadable)) {
        failedLoad(ui, list, kNoMyTrends, unreadable);
        return std::nullopt;
    }
    // Records that name no team are dropped; record 0 becomes an empty one.
    const int32_t n = read.upperBound();
    std::vector<TrendRecord> kept{read.Trends[0]};
    for (int32_t i = 1; i <= n; ++i)
        if (!isEmptyTrend(s.season, read.Trends[static_cast<size_t>(i)]))
            kept.push_back(read.Trends[static_cast<size_t>(i)]);
    if (static_cast<int32_t>(kept.size()) - 1 < n) {
        kept[0] = TrendRecord{};
        read.Trends = std::move(kept);
    }
    list = std::move(read);
    return list.upperBound();
}

}  // namespace

int32_t TMS_LoadMyTrends(Session& s, TrendListData& list) {
    return loadMyTrends(s, s.ui(), list).value_or(0);
}

void TMS_LoadWatchList(Session& s, TrendListData& list, const std::string& name) {
    const int16_t version = s.shell.values.WatchListNumber;
    const std::string current = finishCutShortSave(s, s.ui(), "_" + name, kSeekerList);
    const std::string expected = trendListPath(s.season, s.profile.EditionCode, "_" + name, version);
    const std::string found = version == 0 ? current : resolveNoCase(expected);
    // Where no file of the name is found, whatever stands there is read, to say what it is.
    const std::string path = found.empty() ? expected : found;
    TrendListData read;
    std::string unreadable;
    if (!readList(path, read, &unreadable)) return failedLoad(s.ui(), list, kNoSeekerTrends, unreadable);
    list = std::move(read);
}

void finishSeekerListSave(Session& s, const std::string& name) {
    finishCutShortSave(s, s.ui(), "_" + name, kSeekerList);
}

void TMS_SaveMyTrends(Session& s, const TrendListData& list) {
    TrendListData saved = list;
    saved.Date = trendDateValue(s.services.clock.now(), true);
    saved.Title = "My Trends List";
    saveRotating(s, kMyTrendsStem, encodeTrendList(saved));
}

void TMS_SaveWatchList(Session& s, const TrendListData& list, const std::string& name) {
    saveRotating(s, "_" + name, encodeTrendList(list));
}

std::string myTrendsPath(const Session& s) {
    return trendListPath(s.season, s.profile.EditionCode, kMyTrendsStem, 0);
}

bool updateMyTrends(Session& s, const MyTrendsChange& change) {
    const std::string path = myTrendsPath(s);
    const std::string folder = folderOf(path);
    // The lock is the folder's: it must be there to be locked.
    if (!makeFolders(folder)) saveFailed(path, "the folder " + folder + " cannot be made");
    std::optional<ZbError> failed;
    const std::optional<bool> saved = underSaveLock(folder, s.ui(), [&](platform::Ui& held) {
        TrendListData list;
        const bool readable = loadMyTrends(s, held, list).has_value();
        try {
            if (!change(list, readable)) return false;
            TMS_SaveMyTrends(s, list);
            return true;
        } catch (const ZbError& e) {
            failed = e;
            return false;
        }
    });
    if (!saved) saveFailed(path, anotherProgramSavingText(folder));
    if (failed) throw *failed;
    return *saved;
}

int removeStaleTrendDrafts(const SeasonDb& db) {
    if (db.DataDir.empty()) return 0;
    // "<folder><code><stem>.dat" has the versions "<folder><code><stem><k>.dat".
    const auto versionsOfFile = [](const std::string& current) {
        VersionPaths versions{current};
        if (!iendsWith(current, ".dat")) return versions;
        const std::string stem = current.substr(0, current.size() - 4);
        for (int k = 1; k <= kOlderVersions; ++k) versions.push_back(stem + std::to_string(k) + ".dat");
        return versions;
    };
    return removeStaleDrafts(db.DataDir + "trends/", kTrendListFormat, versionsOfFile);
}

void installTrendListHooks(Session& s) {
    CommandHooks& h = s.shell.commandHooks;
    h.TMS_LoadMyTrends = [](Session& s) { return TMS_LoadMyTrends(s, s.trends.TrendList); };
    h.TMS_LoadWatchList = [](Session& s) {
        TMS_LoadWatchList(s, s.trends.TrendList, "seeker");
        return countTrends(s.season, s.trends.TrendList);
    };
    h.removeStaleTrendDrafts = [](const Session& s) { removeStaleTrendDrafts(s.season); };
    s.mainWindow().refreshTools();
}

}  // namespace zb
