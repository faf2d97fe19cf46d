#pragma once
// Names in a shared folder with the sticky bit (as /tmp is, or a project folder
// that a group writes). There the kernel lets a process replace or remove what
// stands at a name only when the process's user owns that file or the folder, or
// holds the capability to act as any file's owner (CAP_FOWNER). A run that went
// ahead regardless would link the earlier file aside, be refused the rename, and
// be unable to remove the link it made: so the rule is asked before anything is
// made in the folder, and the lines about a name that cannot be removed say who
// can remove it.
#include <string>

namespace runtime {

// Raises 75 naming percorso (SollevaPerFile), the owner of what stands there and
// the sticky bit, with who can do it, when this process could not replace or
// remove it by that rule. Nothing when the name is free or the rule allows it.
void ControllaNomeCondiviso(const std::string& percorso);

// Who can remove what stands at percorso, in words ("alice or root, or a
// privileged user"), where the sticky bit's rule is why this process cannot;
// empty otherwise.
std::string ChiPuoTogliere(const std::string& percorso);

} // namespace runtime
