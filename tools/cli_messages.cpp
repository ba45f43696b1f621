/*
 * Rewrites the errors CLI11 raises while parsing into messages that name the command, suggest near
 * names and end with the help call to run. parseErrorMessage finds the chosen command and then
 * goes by the class of the error: extra arguments pass through unexpected, a wrong number of
 * values gets its own sentence, and other errors keep CLI11's text. Separately, oneOf builds a
 * check for an option's value whose refusal lists the choices.
 */
#include "cli_messages.h"

#include "suggestions.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace graphics_parcel {

namespace {

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : ", ") + names[i];
    return out;
}

// The command the arguments chose, if the parser got that far.
CLI::App* chosenCommand(CLI::App& app) {
    // Called without a filter, get_subcommands gives just the subcommands that were parsed, so an
    // empty list means none was recognised.
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    return parsed.empty() ? nullptr : parsed.front();
}

std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 stores names without their dashes; they are put back so that the names compare
        // with what the user typed.
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    return names;
}

// CLI11 lists the arguments it did not expect after its own sentence.
std::vector<std::string> extraArguments(const std::string& message) {
    // From "...not expected: --ofset 4" this takes "--ofset" and "4". A message without ": " is
    // split as a whole.
    const size_t colon = message.find(": ");
    std::istringstream words(colon == std::string::npos ? message : message.substr(colon + 2));
    std::vector<std::string> extras;
    for (std::string word; words >> word;) extras.push_back(word);
    return extras;
}

std::string unexpected(CLI::App& app, CLI::App* command, const std::string& argument) {
    const std::string where = command == nullptr ? std::string() : command->get_name() + ": ";
    // A lone "-" is an ordinary argument. From "--ofset=4" only "--ofset" is compared, as the
    // value would add to the distance from "--offset".
    if (argument.size() > 1 && argument[0] == '-') {
        const std::string name = argument.substr(0, argument.find('='));
        return where + "unknown option " + name + didYouMean(nearestNames(name, optionNames(command ? *command : app)));
    }
    if (command == nullptr) {
        const std::vector<std::string> commands = commandNames(app);
        const std::string suggested = didYouMean(nearestNames(argument, commands));
        return "unknown command " + argument + (suggested.empty() ? "; the commands are " + listed(commands) : suggested);
    }
    return where + "unexpected argument " + argument + "; it takes no more";
}

}  // namespace

std::vector<std::string> commandNames(CLI::App& app) {
    std::vector<std::string> names;
    // The filter accepts everything, which makes CLI11 return all subcommands instead of the
    // parsed ones.
    for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        names.push_back(command->get_name());
    }
    return names;
}

std::string parseErrorMessage(CLI::App& app, const CLI::ParseError& error, const std::vector<std::string>& args) {
    CLI::App* command = chosenCommand(app);
    const std::string where = command == nullptr ? std::string() : command->get_name() + ": ";
    const std::string more = "\nrun `" + app.get_name() + " help" +
                             (command == nullptr ? std::string() : " " + command->get_name()) + "` for what it takes";
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // The first in the order typed, whatever order the parser lists them in.
        const std::vector<std::string> extras = extraArguments(message);
        // Searching through args, not extras, gives that order. If no word matches an argument,
        // CLI11's whole message stands in for it.
        const auto first = std::find_first_of(args.begin(), args.end(), extras.begin(), extras.end());
        return unexpected(app, command, first == args.end() ? message : *first) + more;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // "--offset: 1 required N missing", or "--offset: At Most 1 required but received 2" when repeated.
        const std::string name = message.substr(0, message.find(':'));
        if (message.find("At Most") != std::string::npos) {
            return where + name + " is given more than once; it takes one value" + more;
        }
        return where + name + " needs a value" + more;
    }
    return where + message + more;
}

CLI::Validator oneOf(std::vector<std::string> choices) {
    // Has to be built before choices is moved into the lambda below.
    const std::string shown = listed(choices);
    // The lambda owns its copies because CLI11 calls it while parsing, after oneOf has returned.
    // An empty string means that the value is accepted.
    return CLI::Validator(
            [choices = std::move(choices), shown](std::string& value) {
                if (std::find(choices.begin(), choices.end(), value) != choices.end()) return std::string();
                return value + " is not one of " + shown;
            },
            "{" + shown + "}");
}

}  // namespace graphics_parcel
