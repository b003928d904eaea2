/*
 * Asks the user to confirm, then calls the callback with 1 to register or 0 to remove. It then
 * reports the result: the error text if the call failed, otherwise the done message followed by
 * any note.
 */
#include "dialogs/relate.h"

#include "window_seam/messages.h"

#include <QString>

void RelateFileType(int tag, const std::function<KFileResult(int on)>& registerFileType)
{
    if (tag != kRelateRegister && tag != kRelateRemove)
        return;
    const bool on = tag == kRelateRegister;
    const QString question = on ? QStringLiteral("データファイルとの関連付けを行いますか？")
                                : QStringLiteral("データファイルとの関連付けの解除を行いますか？");
    // Any answer other than Yes ends here, without calling the callback.
    if (window_seam::ShowMessage(question, QStringLiteral("Pelto"), window_seam::MessageIcon::Question,
                              window_seam::MessageButtons::YesNo) != window_seam::MessageAnswer::Yes)
        return;
    const KFileResult result = registerFileType(on ? 1 : 0);
    const QString done = on ? QStringLiteral("データファイルとの関連付けを行いました。")
                            : QStringLiteral("データファイルとの関連付けの解除を行いました。");
    // Done with a note: what still does not work is said with it.
    const QString told = result.Failed() ? result.error
                         : result.note.isEmpty() ? done
                                                 : done + QStringLiteral("\n") + result.note;
    window_seam::ShowMessage(told, QStringLiteral("Tovik"), window_seam::MessageIcon::Warning);
}
