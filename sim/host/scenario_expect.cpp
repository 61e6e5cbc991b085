// The expectations of a scenario: what the game must show, compared with what it shows now.
#include <algorithm>
#include <cstdio>

#include "files.h"
#include "menu_reader.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"

namespace host {

void Runner::ExpectResources(const ResourceBounds& bounds) {
    if (!marked_) Unusable("no resources mark yet");
    const ProcessResources now = MeasureProcessResources();
    if (!now.unmeasured.empty()) Unusable("cannot measure " + now.unmeasured);
    ProcessResources growth;
    growth.tlsSlots = now.tlsSlots - mark_.tlsSlots;
    growth.handles = now.handles - mark_.handles;
    growth.heapBytes = now.heapBytes - mark_.heapBytes;
    growth.privateBytes = now.privateBytes - mark_.privateBytes;
    growth.imageBytes = now.imageBytes - mark_.imageBytes;
    Print(world().frame, "resources now: " + DescribeResources(now, false) + "; since the mark " +
                             DescribeResources(growth, true));
    auto check = [&](const char* what, long long bound, long long then, long long found, long long unit) {
        if (bound < 0 || found - then <= bound * unit) return;
        // The figures themselves are in the transcript's line above.
        const char* suffix = unit == 1 ? "" : " KB";
        Fail("at most " + std::to_string(bound) + suffix + " more " + what + " than at the mark",
             std::to_string((found - then) / unit) + suffix + " more");
    };
    check("TLS slots", bounds.tlsSlots, mark_.tlsSlots, now.tlsSlots, 1);
    check("handles", bounds.handles, mark_.handles, now.handles, 1);
    check("heap", bounds.heapKb, mark_.heapBytes, now.heapBytes, 1024);
    check("private memory", bounds.privateKb, mark_.privateBytes, now.privateBytes, 1024);
    check("image memory", bounds.imageKb, mark_.imageBytes, now.imageBytes, 1024);
}

void Runner::ExpectFeed(const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (std::size_t i = feedChecked_; i < world().feed.size(); ++i) found.push_back(world().feed[i].text);
    feedChecked_ = world().feed.size();
    if (found != expected) Fail("feed " + Join(expected, true, "empty"), Join(found, true, "no notification"));
}

void Runner::ExpectSounds(const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (std::size_t i = soundsChecked_; i < world().sounds.size(); ++i) found.push_back(world().sounds[i].name);
    soundsChecked_ = world().sounds.size();
    if (found != expected) Fail("sounds " + Join(expected, false, "none"), Join(found, false, "no sound"));
}

void Runner::ExpectVoice(const sim::Ped& ped, const std::string& who, bool check, const std::string& voice) {
    if (!check) return;
    std::string found = ped.voiceCalls == 0 ? std::string("no voice") : "voice " + ped.voice;
    if (ped.voiceCalls > 1) found += " (" + std::to_string(ped.voiceCalls) + " voice calls)";
    std::string expected = voice.empty() ? std::string("no voice") : "voice " + voice;
    if (found != expected) Fail(who + " with " + expected, found);
}

// Any freemode ped looked at must wear a face of its sex; `face` (when given) names the one expected.
void Runner::ExpectFace(const sim::Ped& ped, const std::string& who, const std::string& face) {
    const std::string found = ped.headBlendCalls == 0 ? std::string("no head blend") : "a " + ped.Face() + " face";
    if (ped.WrongFace()) Fail(who + " with a face of " + (ped.male ? "his" : "her") + " own sex", found);
    if (face.empty()) return;
    const std::string expected = face == "none" ? std::string("no head blend") : "a " + face + " face";
    if (found != expected) Fail(who + " with " + expected, found);
}

void Runner::ExpectPlayer(const std::string& model, bool checkVoice, const std::string& voice, const std::string& face) {
    sim::Ped& player = world().Player();
    if (player.model != sim::HashKey(model)) Fail("player model " + model, ModelName(player.model));
    ExpectVoice(player, "the player", checkVoice, voice);
    ExpectFace(player, "the player", face);
}

void Runner::ExpectActiveHash(const std::string& model) {
    std::uint32_t hash = world().Player().ActiveHash();
    if (hash != sim::HashKey(model)) Fail("active hash of " + model, ModelName(hash));
    const std::string stray = sim::ModelRecordStrayWrites(world().Player().modelRecord);
    if (!stray.empty()) Fail("the model record changed only in the 4 bytes of the hash at 0x18", stray);
}

std::vector<const sim::Ped*> Runner::LiveCompanions() {
    std::vector<const sim::Ped*> out;
    for (std::int32_t handle : companions_) {
        const sim::Ped* ped = world().FindPed(handle);
        if (ped != nullptr && ped->exists) out.push_back(ped);
    }
    return out;
}

void Runner::ExpectCompanions(const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const sim::Ped* ped : LiveCompanions()) found.push_back(ModelName(ped->model));
    if (found != expected) Fail("companions " + Join(expected, false, "none"), Join(found, false, "none"));
}

void Runner::ExpectCompanion(const std::string& model, const CompanionCheck& check) {
    const sim::Ped* ped = nullptr;
    for (const sim::Ped* p : LiveCompanions()) {
        if (p->model == sim::HashKey(model)) ped = p;
    }
    if (ped == nullptr) Fail("a companion " + model, "none");
    std::string who = "companion " + model;
    if (check.mission && !ped->missionEntity) Fail(who + " as a mission entity", "an ambient ped");
    if (check.group) {
        if (ped->group != world().playerGroup) {
            Fail(who + " in the player's group " + std::to_string(world().playerGroup),
                 "group " + std::to_string(ped->group));
        }
        if (!ped->neverLeavesGroup) Fail(who + " never leaving the group", "one that may leave");
    }
    ExpectVoice(*ped, who, check.voice, check.voiceName);
    ExpectFace(*ped, who, check.face);
}

void Runner::ExpectMenu(const MenuCheck& check) {
    MenuView view = ReadMenu(world().drawsLastFrame);
    if (!check.shown) {
        if (view.shown) Fail("menu hidden", DescribeMenu(view));
        return;
    }
    if (!view.shown) Fail("menu shown", "menu hidden");
    if ((check.page || check.items) && !view.pageLine) Fail("a page line", "none");
    if (check.page && (view.page != check.pageNumber || view.pages != check.pages)) {
        Fail("page " + std::to_string(check.pageNumber) + "/" + std::to_string(check.pages),
             "page " + std::to_string(view.page) + "/" + std::to_string(view.pages));
    }
    if (check.items && view.items != check.itemCount) {
        Fail(std::to_string(check.itemCount) + " items", std::to_string(view.items) + " items");
    }
    std::string selected = view.selected < 0 ? std::string("no row selected") : "selected " + Quote(view.rows[view.selected]);
    if (check.selectedNone && view.selected >= 0) Fail("no row selected", selected);
    if (check.selected && (view.selected < 0 || view.rows[view.selected] != check.selectedName)) {
        Fail("selected " + Quote(check.selectedName), selected);
    }
    if (!check.highlight.empty() && view.highlight != check.highlight) {
        Fail("highlight " + check.highlight, view.highlight.empty() ? std::string("no highlight") : "highlight " + view.highlight);
    }
}

void Runner::ExpectRows(const std::vector<std::string>& expected) {
    MenuView view = ReadMenu(world().drawsLastFrame);
    if (view.rows != expected) Fail("rows " + Join(expected, true, "none"), Join(view.rows, true, "no rows"));
}

void Runner::ExpectDrawnFrames(int expected) {
    if (drawnFrames_ != expected) {
        Fail(std::to_string(expected) + " frames with drawing", std::to_string(drawnFrames_));
    }
}

void Runner::ExpectPolls(int key, int expected) {
    int found = world().keyPolls[key] - stepPolls_[key];
    if (found != expected) {
        Fail(KeyLabel(key) + " polled " + std::to_string(expected) + " times", std::to_string(found) + " times");
    }
}

void Runner::ExpectFile(const std::string& path, const std::string& expected, bool untouched) {
    std::string target = ResolvePath(path);
    std::string found;
    if (IsDirectory(target)) Fail(path + " holding " + Quote(expected), "a folder");
    if (!ReadBytes(target, found)) Fail(path + " holding " + Quote(expected), "no such file");
    if (found != expected) Fail(path + " holding " + Quote(expected), Quote(found));
    if (!untouched) return;
    auto left = written_.find(target);
    if (left == written_.end()) Unusable("expect file ... untouched: no `file` line wrote " + path);
    FileStamp now;
    if (!StampOf(target, now)) Fail(path + " untouched", "no such file");
    if (now.identity != left->second.identity) Fail(path + " untouched", "another file, put in its place");
    if (now.writeTime != left->second.writeTime) Fail(path + " untouched", "written again");
}

void Runner::ExpectMissing(const std::string& path) {
    std::string target = ResolvePath(path);
    if (Exists(target)) Fail("no " + path, IsDirectory(target) ? "a folder" : "a file");
}

void Runner::ExpectFolder(const std::string& path) {
    std::string target = ResolvePath(path);
    if (!IsDirectory(target)) Fail("the folder " + path, Exists(target) ? "a file" : "nothing");
}

void Runner::ExpectModel(const std::string& name, const ModelCounts& expected) {
    auto found = world().models.find(sim::HashKey(name));
    if (found == world().models.end()) Unusable("the world has no model " + name);
    const sim::Model& m = found->second;
    auto check = [&](const char* what, int want, int got) {
        if (want >= 0 && want != got) {
            Fail(name + " " + what + " " + std::to_string(want), std::to_string(got));
        }
    };
    check("requests", expected.requests, m.requests);
    check("releases", expected.releases, m.releases);
    check("load checks", expected.checks, loadChecks_[m.hash]);
}

void Runner::ExpectFolderLookups(int expected) {
    int found = world().knownFolderLookups - lookupsAtLoad_;
    if (found != expected) {
        Fail(std::to_string(expected) + " Documents folder lookups since the load", std::to_string(found));
    }
    if (world().knownFolderPathsLive != 0) {
        Fail("every answer freed", std::to_string(world().knownFolderPathsLive) + " not given to CoTaskMemFree");
    }
}

void Runner::ExpectOpens(const std::string& path, int expected) {
    if (!opensLogged_) Unusable("the plugin imports no _wfopen whose calls could be counted");
    const std::string target = ResolvePath(path);
    int found = 0;
    for (const std::string& call : world().fileCalls) {
        const std::size_t opened = call.find(") ");
        found += call.compare(0, 8, "_wfopen(") == 0 && opened != std::string::npos &&
                 SamePath(call.substr(opened + 2), target);
    }
    auto times = [](int n) { return n == 1 ? std::string("once") : std::to_string(n) + " times"; };
    if (found != expected) Fail(path + " opened " + times(expected) + " since the load", times(found));
}

void Runner::ExpectReport(const std::string& path) {
    std::string expected;
    const std::string golden = ScenarioRelative(path);
    // ORVISTEN_UPDATE_REPORTS=1 writes the report found instead, to be read over and committed;
    // never in CI, where it would turn every report check into a pass.
    if (GetEnvironmentVariableW(L"ORVISTEN_UPDATE_REPORTS", nullptr, 0) > 0) {
        if (GetEnvironmentVariableW(L"CI", nullptr, 0) > 0) {
            Unusable("ORVISTEN_UPDATE_REPORTS is set, and so is CI: reports are compared in CI, never rewritten");
        }
        if (!WriteBytes(golden, report_)) Unusable("cannot write " + path);
        return;
    }
    if (!ReadBytes(golden, expected)) Unusable("cannot read " + path);
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
    if (report_ == expected) return;
    std::size_t at = 0;
    while (at < report_.size() && at < expected.size() && report_[at] == expected[at]) ++at;
    const std::size_t lineStart = report_.rfind('\n', at) == std::string::npos ? 0 : report_.rfind('\n', at) + 1;
    auto lineAt = [&](const std::string& text) {
        std::size_t end = text.find('\n', lineStart);
        return lineStart >= text.size() ? std::string("the end") : Quote(text.substr(lineStart, end - lineStart));
    };
    Fail("the report of " + path + ", line " + std::to_string(std::count(report_.begin(), report_.begin() + lineStart, '\n') + 1) +
             " " + lineAt(expected),
         lineAt(report_));
}

void Runner::ExpectUnregistered() {
    if (unloadedHandle_ == nullptr) Unusable("nothing was unloaded yet");
    char expected[96];
    std::snprintf(expected, sizeof expected, "one scriptUnregister with the handle %p that scriptRegister got",
                  static_cast<void*>(registeredHandle_));
    std::string found = std::to_string(unregisterCalls_.size()) + " calls";
    for (HINSTANCE__* handle : unregisterCalls_) {
        char text[32];
        std::snprintf(text, sizeof text, " %p", static_cast<void*>(handle));
        found += text;
    }
    if (unregisterCalls_.size() != 1 || unregisterCalls_[0] != registeredHandle_ ||
        registeredHandle_ != unloadedHandle_) {
        Fail(expected, found);
    }
}

}  // namespace host
