/*
 * Hands a share request to the platform share sheet and keeps what it returns for lastShared().
 */
#include "ads/SharingService.h"

#include "platform/services/ShareSheet.h"

namespace sp {

void SharingService::ShowSharingDialogue(const std::string& title, const std::string& content,
                                         const std::string& filePathToAttach) {
    lastShared_ = ShareSheet::Share(title, title, content, filePathToAttach);
}

}  // namespace sp
