/*
 * Splits argument words into tokens over the caller's option table, in one pass from left to
 * right. Long names are looked up with FindLong and short letters with FindShort, each returning
 * the table index or -1. An option's value comes from "=", from the rest of a short group or from
 * the next word, which is then consumed. "--" produces no token of its own; each other word gives
 * at least one.
 */
#include "cli/option_parser.h"

namespace {

// Rows with no long name are passed over; the first row with the name wins.
int FindLong(std::span<const CliOptionName> options, const QByteArray& name)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].Long && name == options[i].Long)
            return static_cast<int>(i);
    }
    return -1;
}

// A zero Short marks a row without a letter, so a 0 byte never matches.
int FindShort(std::span<const CliOptionName> options, char letter)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].Short != 0 && options[i].Short == letter)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::vector<CliToken> TokenizeArguments(const QList<QByteArray>& arguments, std::span<const CliOptionName> options)
{
    using Kind = CliToken::Kind;
    std::vector<CliToken> tokens;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& arg = arguments[i];
        // "-" alone and the empty word are shorter than two bytes and so are arguments.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            tokens.push_back({Kind::tkArgument, -1, {}, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The value of an option that takes one: the rest of the word, else
        // the next argument, whatever it is.
        auto takeValue = [&](CliToken token, const QByteArray& attached, bool hasAttached) {
            if (hasAttached) {
                token.Value = attached;
            } else if (i + 1 < arguments.size()) {
                token.Value = arguments[++i];
            } else {
                token.Type = Kind::tkMissingValue;
            }
            tokens.push_back(token);
        };
        if (arg.startsWith("--")) {
            const qsizetype eq = arg.indexOf('=');
            // "--out=a.png" gives the name "--out" and the value "a.png"; "--out=" gives an empty
            // value, which still counts as attached.
            const QByteArray name = eq > 0 ? arg.left(eq) : arg;
            const QString spelled = QString::fromUtf8(name);
            const int index = FindLong(options, name);
            if (index < 0) {
                tokens.push_back({Kind::tkUnknown, -1, spelled, {}});
                continue;
            }
            const CliToken token{Kind::tkOption, index, spelled, {}};
            if (options[static_cast<size_t>(index)].Argument == CliArgument::caValue) {
                takeValue(token, arg.mid(eq + 1), eq > 0);
            } else if (eq > 0) {
                tokens.push_back({Kind::tkUnwantedValue, index, spelled, {}});
            } else {
                tokens.push_back(token);
            }
            continue;
        }
        // Short options: flags may be grouped; one that takes a value ends
        // the group, the rest of the word being its value.
        for (qsizetype k = 1; k < arg.size(); ++k) {
            const QString spelled = QStringLiteral("-") + QLatin1Char(arg[k]);
            const int index = FindShort(options, arg[k]);
            if (index < 0) {
                tokens.push_back({Kind::tkUnknown, -1, spelled, {}});
                break;
            }
            const CliToken token{Kind::tkOption, index, spelled, {}};
            if (options[static_cast<size_t>(index)].Argument == CliArgument::caValue) {
                takeValue(token, arg.mid(k + 1), k + 1 < arg.size());
                break;
            }
            tokens.push_back(token);
        }
    }
    return tokens;
}
