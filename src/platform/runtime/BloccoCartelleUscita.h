#pragma once
// The folders that receive a run's files, made exclusive while the files take
// their names there: two runs committing into one folder (two users of a shared
// project folder, or one user's runs from two working folders) take their turns,
// so that the names each leaves are all its own. Each folder is held by an
// advisory lock on the folder itself, through a descriptor of it: nothing is
// left in the user's folder, and the lock dies with its holder. One folder is
// one lock whatever its spelling (device and inode), and the locks are taken in
// the order of those, so that two runs never wait for each other.
#include <string>
#include <vector>

namespace runtime {

class BloccoCartelleUscita {
public:
    // Locks the folders of destinazioni, waiting for a run that holds one; while
    // it waits it says so once on standard error, naming the folder. A folder
    // that cannot be opened (one that can be entered but not read among them) can
    // be neither locked nor synced once its names change: 75 naming it, before
    // any folder is locked. A folder whose file system has no such locks is not
    // locked: its files take their names as without the lock, and one line on
    // standard error says so, naming the folder.
    explicit BloccoCartelleUscita(const std::vector<std::string>& destinazioni);
    ~BloccoCartelleUscita();
    BloccoCartelleUscita(const BloccoCartelleUscita&) = delete;
    BloccoCartelleUscita& operator=(const BloccoCartelleUscita&) = delete;

private:
    std::vector<int> cartelle_;  // the descriptors holding the locks
};

} // namespace runtime
