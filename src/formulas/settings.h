#pragma once
// The settings file "zembra.ini" in SettingsDir, shared by the five
// programs: one section per edition code and "COMMON" for the proxy, the
// warehouse account and the outside addresses. A program reads and writes
// only its own section and the COMMON keys.
//
// The settings below carry their key's name. The reader also fills what
// other subsystems own: DataDir and FMD_Data_Def ("TotDef") of the season
// database, the current formula's name, the fonts and the consensus data.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "season/edition_profile.h"

namespace zb {

struct Session;

inline constexpr const char* kSettingsFileName = "zembra.ini";
inline constexpr const char* kCommonSection = "COMMON";
// Read, never written: what the installation ships with.
inline constexpr const char* kInstallationSection = "Installation";
// The name under which the warehouse password is kept in the secret store.
inline constexpr const char* kPasswordSecretKey = "COMMON/ZembraPassword";
// The stat files and the formula warehouse come from this web server until
// the COMMON key "ServerHost" names another; the name resolves nowhere.
inline constexpr const char* kDefaultServerHost = "https://stats.zembra.invalid";
// The outside pages the web page commands open, each from its COMMON key.
// The built-in addresses are examples that resolve nowhere either.
inline constexpr const char* kDefaultMakerSite = "https://www.zembra.example";
inline constexpr const char* kDefaultScoresSite = "https://scores.example/";
inline constexpr const char* kDefaultTextScoresPage = "https://scores.example/text-scores";
inline constexpr const char* kDefaultForumPage = "https://scores.example/forums/zembra";

struct Settings {
    int16_t Default_Lines = 1;  // the active line set, 1..5
    float GoodBad_badpct = 0.33333f;
    float GoodBad_goodpct = 0.66666f;
    int16_t GoodBad_ngames = 18;
    int16_t SigTestMethod = 1;
    double SigTestStd = 2.0;
    int16_t SigTestMin = 0;
    float FormulaSurFilter = 0;  // a whole number of points; 0 counts every game
    std::string InstallFlag = "YES";
    std::string ProxyServer = "Null";
    // The base address of the stat and warehouse server; without a scheme
    // it is reached over https.
    std::string ServerHost = kDefaultServerHost;
    // Scheme and host of the maker's site: the online manual, the FAQ and
    // the software updates are pages of it, and its pages may run the
    // formula download link.
    std::string MakerSiteAddress = kDefaultMakerSite;
    // The outside scores site's home page, its sign-up page for scores by
    // text message, and the program's forum there.
    std::string ScoresSiteAddress = kDefaultScoresSite;
    std::string TextScoresAddress = kDefaultTextScoresPage;
    std::string ForumAddress = kDefaultForumPage;

    // The warehouse account used when COMMON holds none. The installation
    // may set them in the settings file's "Installation" section.
    std::string DefaultCustomerId = "Zeved";
    std::string DefaultCustomerPassword = "Zeved";
    std::string ZembraEmail = DefaultCustomerId;
    std::string ZembraPassword = DefaultCustomerPassword;
};

// The COMMON keys that hold an address, with the setting each fills and
// its value when the key is missing.
struct AddressKey {
    const char* key;
    std::string Settings::*value;
    const char* builtIn;
};
inline constexpr AddressKey kAddressKeys[] = {
    {"ServerHost", &Settings::ServerHost, kDefaultServerHost},
    {"MakerSite", &Settings::MakerSiteAddress, kDefaultMakerSite},
    {"ScoresSite", &Settings::ScoresSiteAddress, kDefaultScoresSite},
    {"TextScoresPage", &Settings::TextScoresAddress, kDefaultTextScoresPage},
    {"ForumPage", &Settings::ForumAddress, kDefaultForumPage},
};

// What this program last read from the settings file or wrote to it, each
// value in the form the writer gives it: a key of the edition's section or
// of COMMON, or a consensus group (its count, its names and its field of
// "ConsensusNames" together). A write puts only what differs from this,
// and what it does not hold: a value that was missing, empty or damaged
// when the file was read, or that the read never reached.
struct SettingsSnapshot {
    std::map<std::string, std::string> values;
    // Formulas deleted here (in lower case), to take out of every group as
    // the file holds them at the next write that succeeds.
    std::vector<std::string> removedMembers;
};

// The settings before the first read: every key's value when missing.
Settings defaultSettings(Edition edition);

std::string settingsFilePath(const Session& s);

// DataDir as the settings file keeps it: a folder inside the drive root
// relative to it ("STATS/", "./" for the root itself), so that a drive
// copied or moved elsewhere keeps to its own data; any other folder as a
// whole path.
std::string storedDataDir(const std::string& dataDir, const std::string& driveRoot);
// The folder a stored DataDir names: a relative value inside this start's
// drive root, a whole path as it stands. Empty when a relative value
// leads out of the drive root.
std::string dataDirOfStored(const std::string& stored, const std::string& driveRoot);

// Reads the settings file. SettingsComplete (-1 true, 0 false) turns false
// when a list is cut short, a value is damaged or the file names no
// DataDir; DataDirPresent tells whether it named one. A damaged value is
// reported; the settings read before it keep their new values. A DataDir
// that leads out of the drive root is reported and replaced by the default
// data folder.
void FMS_ReadSettings(Session& s, int16_t& SettingsComplete, int16_t& DataDirPresent);

// Writes into the settings file as it stands, under its folder's lock, the
// values this program changed since it last read or wrote the file, and
// those the file lacked then or lacks now; whatever another program saved
// meanwhile stays. The password goes to the secret store only when it is
// written. Replaces the file atomically. False (and `error`) when the file
// could not be written; the changes then wait for the next write.
bool FMS_WriteSettings(Session& s, std::string* error = nullptr);

// Takes a deleted formula out of every consensus group in memory, and at
// the next write out of every group as the file holds it: a group that
// changes here only by the removal is not written from memory, so the
// members another program gave it stay.
void FMS_RemoveConsensusMember(Session& s, const std::string& formula);

// Takes the consensus groups, names and options of another settings file
// (the previous version's) for this edition; a missing file gives empty
// groups.
void FMS_ImportConsensus(Session& s, const std::string& SettingsPath);

}  // namespace zb
