/*
 * Builds the exception from an error number, with either the caller's text or the standard
 * Japanese one. The text is kept both as a QString and as UTF-8 bytes, so what() can hand out a
 * pointer without converting or allocating.
 */
#include "core/platform/RuntimeError.h"

namespace platform {

RuntimeError::RuntimeError(int number) : RuntimeError(number, DescriptionOf(number)) {}

// utf8_ is made from the member, since the parameter has been moved from by then. This relies on
// description_ being declared before utf8_ in the class.
RuntimeError::RuntimeError(int number, QString description)
    : number_(number), description_(std::move(description)), utf8_(description_.toUtf8()) {}

// Static because the one-argument constructor calls it before any member exists.
QString RuntimeError::DescriptionOf(int number) {
    switch (number) {
    case 5:
        return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case Overflow:
        return QStringLiteral("オーバーフローしました。");
    case OutOfMemory:
        return QStringLiteral("メモリが不足しています。");
    case SubscriptOutOfRange:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case 13:
        return QStringLiteral("型が一致しません。");
    case OutOfStack:
        return QStringLiteral("スタック領域が不足しています。");
    case InternalError:
        return QStringLiteral("内部エラーです。");
    case BadFileNameOrNumber:
        return QStringLiteral("ファイル名または番号が不正です。");
    case FileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case DeviceIoError:
        return QStringLiteral("デバイス I/O エラーです。");
    case DiskFull:
        return QStringLiteral("ディスクの空き容量が不足しています。");
    case InputPastEndOfFile:
        return QStringLiteral("ファイルにこれ以上データがありません。");
    case DeviceUnavailable:
        return QStringLiteral("デバイスが準備されていません。");
    case 70:
        return QStringLiteral("書き込みできません。");
    case PathFileAccessError:
        return QStringLiteral("パス/ファイル アクセス エラーです。");
    case PathNotFound:
        return QStringLiteral("パスが見つかりません。");
    case InvalidPicture:
        return QStringLiteral("ピクチャが不正です。");
    // Numbers without a case, such as 1000, share this text; number() still tells them apart.
    default:
        return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

} // namespace platform
