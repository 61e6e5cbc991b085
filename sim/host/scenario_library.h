#pragma once
// The plugin as a library in the game's process: loaded the way the game's loader loads it,
// unloaded, reloaded, its script started again; a thread started beside it; and the process's
// resources measured against a mark, for a long session of reloads.
namespace host {

struct Runner;

// The shipped plugin copied, unmodified, into the game folder, once for each game folder.
void CopyPluginOnce(Runner& r);
void Load(Runner& r);
void Unload(Runner& r);
// The script hook starting the registered script afresh, the library staying loaded.
void Restart(Runner& r);
// The script hook's reload key, `cycles` times: unload, load, run `frames` frames.
void Reload(Runner& r, int cycles, int frames);
// A thread that starts and ends in the game process: the plugin hears of it and must do nothing.
void SpawnThread(Runner& r);
// The last unload made one scriptUnregister with the handle that scriptRegister got.
void ExpectUnregistered(const Runner& r);

void MarkResources(Runner& r);
// At most this much more of each than at the mark; -1: not checked.
struct ResourceBounds {
    long long tlsSlots = -1;
    long long handles = -1;
    long long heapKb = -1;
    long long privateKb = -1;
    long long imageKb = -1;
};
void ExpectResources(const Runner& r, const ResourceBounds& bounds);

}  // namespace host
