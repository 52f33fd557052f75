// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shownname.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace {

// One character of the bytes, as a UTF-8 reader takes it: an ASCII byte, a whole
// multibyte sequence, or a byte (or the truncated end) that is not UTF-8.
struct Piece {
    qsizetype start = 0;
    qsizetype size = 1;
    bool valid = true;
    char32_t code = 0;
};

// How long the sequence a lead byte starts is, and which second bytes it takes (no overlong
// forms, no surrogates, nothing above U+10FFFF); 0 for a byte that starts none.
struct Lead {
    int size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2};
    if (byte == 0xE0)
        return {3, 0xA0};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3};
    if (byte == 0xF0)
        return {4, 0x90};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4};
    return {};
}

std::vector<Piece> Pieces(const QByteArray &bytes)
{
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        Piece piece{i, 1, true, byte};
        if (byte >= 0x80) {
            const Lead lead = LeadOf(byte);
            piece.valid = false;
            piece.code = lead.size == 0 ? byte : byte & (0x7F >> lead.size);
            for (int k = 1; lead.size != 0; ++k) {
                if (k == lead.size) {
                    piece = {i, k, true, piece.code};
                    break;
                }
                if (i + k == bytes.size()) { // a sequence cut short at the end: all of it is not UTF-8
                    piece.size = k;
                    break;
                }
                const auto next = static_cast<unsigned char>(bytes[i + k]);
                if (next < (k == 1 ? lead.low : 0x80) || next > (k == 1 ? lead.high : 0xBF))
                    break; // the lead byte alone is not UTF-8; what follows is read anew
                piece.code = (piece.code << 6) | (next & 0x3F);
            }
        }
        pieces.push_back(piece);
        i += piece.size;
    }
    return pieces;
}

bool IsAscii(const Piece &piece)
{
    return piece.valid && piece.code < 0x80;
}

bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// What the C library of a UTF-8 locale counts as printable: every assigned character but
// the control characters and the line and paragraph separators.
bool Printable(const Piece &piece)
{
    if (!piece.valid || IsControl(piece.code))
        return false;
    switch (QChar::category(piece.code)) {
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
        return false;
    default:
        return true;
    }
}

// ASCII that needs no quotes anywhere in a name.
bool Plain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("%+,-./:]_@").contains(c);
}

// Whether the name can stand bare: nothing in it means anything to a shell.
bool Bare(const QByteArray &bytes, const std::vector<Piece> &pieces)
{
    if (bytes.isEmpty())
        return false;
    for (const Piece &piece : pieces) {
        if (!IsAscii(piece)) {
            if (!Printable(piece))
                return false;
            continue;
        }
        const char c = char(piece.code);
        const bool first = piece.start == 0;
        if (Plain(c) || ((c == '#' || c == '~') && !first) || ((c == '{' || c == '}') && bytes.size() > 1))
            continue;
        return false;
    }
    return true;
}

// Whether double quotes say it all: a single quote among characters that mean nothing
// inside them.
bool DoubleQuotable(const std::vector<Piece> &pieces)
{
    bool quote = false;
    for (const Piece &piece : pieces) {
        if (!IsAscii(piece)) {
            if (!Printable(piece))
                return false;
            continue;
        }
        const char c = char(piece.code);
        quote = quote || c == '\'';
        // '#' and '~' only where a shell would take them: elsewhere they are left to single quotes.
        if (!(c == '\'' || c == ' ' || Plain(c) || ((c == '#' || c == '~') && piece.start == 0)))
            return false;
    }
    return quote;
}

// The letter of a C escape ("\n"), or 0 for a character written in octal.
char EscapeLetter(char32_t code)
{
    switch (code) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    case '\v':
        return 'v';
    default:
        return 0;
    }
}

} // namespace

bool HoldsControlCharacters(const QByteArray &bytes)
{
    for (const Piece &piece : Pieces(bytes))
        if (piece.valid && IsControl(piece.code))
            return true;
    return false;
}

QString ShellEscaped(const QByteArray &bytes)
{
    const std::vector<Piece> pieces = Pieces(bytes);
    if (Bare(bytes, pieces))
        return QString::fromUtf8(bytes);
    if (DoubleQuotable(pieces))
        return '"' + QString::fromUtf8(bytes) + '"';

    // In single quotes, a single quote as '\'' and what cannot be printed in $'...'.
    QByteArray out("'");
    bool escaping = false;
    for (const Piece &piece : pieces) {
        const QByteArray text = bytes.mid(piece.start, piece.size);
        if (text == "'") { // closes the quotes, escaped ones too
            out += "'\\''";
            escaping = false;
            continue;
        }
        if (Printable(piece)) {
            if (escaping)
                out += "''";
            escaping = false;
            out += text;
            continue;
        }
        if (!escaping)
            out += "'$'";
        escaping = true;
        if (const char letter = piece.valid ? EscapeLetter(piece.code) : 0) {
            out += '\\';
            out += letter;
            continue;
        }
        for (const char byte : text) {
            const auto value = static_cast<unsigned char>(byte);
            out += '\\';
            out += char('0' + (value >> 6));
            out += char('0' + ((value >> 3) & 7));
            out += char('0' + (value & 7));
        }
    }
    out += '\'';
    // Bytes that are not UTF-8 are written in octal above, so the text is all UTF-8.
    return QString::fromUtf8(out);
}

namespace {

QByteArray BytesOf(const NativePath &path)
{
#ifdef _WIN32
    return DisplayText(path).toUtf8();
#else
    return QByteArray::fromStdString(path.native());
#endif
}

} // namespace

QString TerminalName(const NativePath &path)
{
    const QByteArray bytes = BytesOf(path);
    return HoldsControlCharacters(bytes) ? ShellEscaped(bytes) : DisplayText(path);
}

namespace {

// The quotes around a name on an error line: a shell's single quotes, or on Windows the
// double quotes cmd takes, so that the name can be copied back into the command.
QString Quoted(const QString &text)
{
#ifdef _WIN32
    return '"' + text + '"';
#else
    return '\'' + text + '\'';
#endif
}

} // namespace

QString QuotedTerminalName(const NativePath &path)
{
    const QByteArray bytes = BytesOf(path);
    return HoldsControlCharacters(bytes) ? ShellEscaped(bytes) : Quoted(DisplayText(path));
}

QString QuotedTerminalText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return HoldsControlCharacters(bytes) ? ShellEscaped(bytes) : Quoted(text);
}

QString WindowName(const QString &name)
{
    const bool breaks = std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    const QByteArray bytes = name.toUtf8();
    return breaks || HoldsControlCharacters(bytes) ? ShellEscaped(bytes) : name;
}
