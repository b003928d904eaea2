#pragma once
// The command line read as GNU programs read it, over a table of option
// names: "--name VALUE", "--name=VALUE", "-o VALUE" and "-oVALUE"; flags
// that stand alone (short ones may be grouped, "-hf"); "--" ends the
// options, and "-" alone is an argument (standard output). An option that
// takes a value takes the next argument whatever it looks like, so that
// "-o --help" names the file "--help". What an option means is the
// caller's business: this only says which word is which.

#include <QByteArray>
#include <QList>
#include <QString>

#include <span>
#include <vector>

enum class CliArgument { caNone, caValue };

struct CliOptionName {
    const char* Long;  // "--output"; nullptr for a short option alone
    char Short;        // 'o'; 0 for none
    CliArgument Argument;
};

struct CliToken {
    enum class Kind {
        tkArgument,      // a word that is no option (or any word after "--")
        tkOption,        // Option, with Value when it takes one
        tkUnknown,       // an option not in the table
        tkMissingValue,  // an option that takes a value, at the end of the line
        tkUnwantedValue, // "--flag=VALUE" for an option that takes none
    };
    Kind Type = Kind::tkArgument;
    int Option = -1;   // index into the table (tkOption, tkMissingValue, tkUnwantedValue)
    QString Spelled;   // the option as typed, without a value ("--out", "-o")
    QByteArray Value;  // the option's value, or the argument, byte for byte
};

// The arguments (without the program name) as tokens, in their order.
std::vector<CliToken> TokenizeArguments(const QList<QByteArray>& arguments, std::span<const CliOptionName> options);
