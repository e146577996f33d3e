/*
 * Turns the sample host's command line into HostOptions. Parse reads the options with
 * QCommandLineParser, then checks each --answer, --answer-delay, --unload-in and --call against
 * the facade's dispatch table, with ParseValue converting texts into the table's automation types.
 * Parsing stops at the first problem with error_ set, and fields filled before it keep their new
 * values. ParseCall and ParseValue are static, so the frame parses a typed call the same way.
 */
#include "tools/samplehost/HostOptions.h"

#include "larkspan/contracts/FacadeDispatchTable.h"

#include <QCommandLineParser>
#include <QProcess>

namespace larkspan {

using platform::AutomationMember;
using platform::AutomationType;

namespace {

// An option's milliseconds, 0 when it is not given.
bool ParseMilliseconds(const QCommandLineParser& parser, const QCommandLineOption& option, int& value, QString& error)
{
    // ok starts true so an unset option passes as 0; a set one must be a non-negative integer, so
    // "250" passes but "-1" and "1.5" do not.
    bool ok = true;
    value = parser.isSet(option) ? parser.value(option).toInt(&ok) : 0;
    if (!ok || value < 0) {
        error = QStringLiteral("--%1 %2: expected milliseconds").arg(option.names().first(), parser.value(option));
        return false;
    }
    return true;
}

} // namespace

QString HostOptions::Usage()
{
    return QStringLiteral(
        "usage: samplehost --client PATH --config DIR --cust C --auth A [--call \"Method arg...\"]... [--frame]\n"
        "                  [--exit-after-load] [--answer Event=Value[,Value]]... [--answer-delay Event=ms]...\n"
        "                  [--dde-take-delay ms] [--unload-in Event]... [--call-delay ms] [--exit-delay ms]\n"
        "                  [--release-delay ms]\n");
}

QHash<QString, QVariantList> HostOptions::DefaultAnswers()
{
    const QVariant one = QStringLiteral("1");
    const QVariant zero = QStringLiteral("0");
    return {
        {QStringLiteral("CheckParentAlive"), {true}},
        {QStringLiteral("CheckOrderEnabled"), {true}},
        {QStringLiteral("LoadEventFromIta"), {one}},
        {QStringLiteral("LoadEventFromItaSCO"), {one}},
        {QStringLiteral("GetMaxMaisu"), {QStringLiteral("100")}},
        {QStringLiteral("GetMaxMaisuSCO"), {QStringLiteral("100")}},
        {QStringLiteral("GetUncontractItaMaisu"), {zero, zero}},
        {QStringLiteral("GetUncontractItaSCOMaisu"), {zero, zero}},
    };
}

bool HostOptions::ParseValue(AutomationType type, const QString& text, QVariant& value)
{
    bool ok = true;
    switch (type) {
    case AutomationType::String: value = text; break;
    // Long goes through toInt, so text outside the 32-bit range fails.
    case AutomationType::Long: value = text.toInt(&ok); break;
    // Base 0 lets the prefix choose the base: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    case AutomationType::Handle: value = text.toLongLong(&ok, 0); break;
    case AutomationType::Boolean:
        // Accepts True or False in any case, or 1 or 0; anything else fails and leaves value as it
        // was.
        if (text.compare(u"True", Qt::CaseInsensitive) == 0 || text == u"1")
            value = true;
        else if (text.compare(u"False", Qt::CaseInsensitive) == 0 || text == u"0")
            value = false;
        else
            ok = false;
        break;
    // None never takes a value from text.
    case AutomationType::None: ok = false; break;
    }
    return ok;
}

bool HostOptions::ParseCall(const QString& text, HostCall& call, QString& error)
{
    // Shell-like splitting keeps quoted text as one word, so a b "c d" gives three words.
    const QStringList words = QProcess::splitCommand(text);
    if (words.isEmpty()) {
        error = QStringLiteral("--call needs a method");
        return false;
    }
    call.Method = FacadeDispatchTable::FindMethod(words.first());
    if (!call.Method) {
        error = QStringLiteral("no facade method %1").arg(words.first());
        return false;
    }
    const auto& parameters = call.Method->Parameters;
    qsizetype required = parameters.size();
    // Only trailing by-reference parameters may be left out: for parameters (A, B by reference, C
    // by reference) required is 1, so 1 to 3 arguments fit, while a by-reference parameter before
    // a plain one must be given.
    while (required > 0 && parameters[required - 1].ByRef)
        --required;
    const qsizetype given = words.size() - 1;
    if (given < required || given > parameters.size()) {
        error = QStringLiteral("%1 takes %2 arguments, %3 given").arg(call.Method->Name).arg(parameters.size()).arg(given);
        return false;
    }
    call.Args.clear();
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        // Every parameter gets an entry, so Args always has the table's length; omitted ones keep
        // the type's empty value.
        QVariant value = platform::AutomationInterface::Empty(parameters[i].Type);
        if (i < given && !ParseValue(parameters[i].Type, words[i + 1], value)) {
            error = QStringLiteral("%1: %2 is not a value for %3").arg(call.Method->Name, words[i + 1], parameters[i].Name);
            return false;
        }
        call.Args.append(value);
    }
    return true;
}

bool HostOptions::ParseAnswer(const QString& text)
{
    // Without '=' equals is -1, and with '=' first it is 0; both fail the equals > 0 test, so the
    // name must be non-empty.
    const qsizetype equals = text.indexOf(u'=');
    const QString name = text.left(equals);
    const AutomationMember* event = equals > 0 ? FacadeDispatchTable::FindEvent(name) : nullptr;
    if (!event) {
        error_ = QStringLiteral("--answer %1: expected Event=Value with an event of the sink").arg(text);
        return false;
    }
    // Only by-reference parameters receive answers, in parameter order; an event without any
    // cannot be answered.
    QList<AutomationType> types;
    for (const auto& parameter : event->Parameters) {
        if (parameter.ByRef)
            types.append(parameter.Type);
    }
    const QStringList texts = text.mid(equals + 1).split(u',');
    // Fewer values than slots are allowed, and the remaining slots keep what the table already
    // holds.
    if (types.isEmpty() || texts.size() > types.size()) {
        error_ = QStringLiteral("--answer %1: %2 answers %3 value(s)").arg(text, name).arg(types.size());
        return false;
    }
    // Starts from the current answers, which are the defaults or an earlier --answer for the same
    // event. With defaults of "0" and "0" and two by-reference slots, GetUncontractItaMaisu=5
    // replaces only the first.
    QVariantList values = Answers.value(name);
    for (qsizetype i = 0; i < types.size(); ++i) {
        // Missing slots are filled with the type's empty value before parsing into them.
        if (values.size() <= i)
            values.append(platform::AutomationInterface::Empty(types[i]));
        if (i < texts.size() && !ParseValue(types[i], texts[i], values[i])) {
            error_ = QStringLiteral("--answer %1: %2 is not a value of this event").arg(text, texts[i]);
            return false;
        }
    }
    Answers.insert(name, values);
    return true;
}

bool HostOptions::ParseAnswerDelay(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    const QString name = text.left(equals);
    bool ok = false;
    // Without '=' mid(0) is the whole text; equals <= 0 then rejects it whatever toInt returned.
    const int milliseconds = text.mid(equals + 1).toInt(&ok);
    if (equals <= 0 || !FacadeDispatchTable::FindEvent(name) || !ok || milliseconds < 0) {
        error_ = QStringLiteral("--answer-delay %1: expected Event=ms with an event of the sink").arg(text);
        return false;
    }
    AnswerDelays.insert(name, milliseconds);
    return true;
}

bool HostOptions::Parse(const QStringList& arguments)
{
    // parse rather than process, so a bad line returns false with error_ instead of ending the
    // program; parse skips the first argument as the program name.
    QCommandLineParser parser;
    const QCommandLineOption client(QStringLiteral("client"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption config(QStringLiteral("config"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption cust(QStringLiteral("cust"), QString(), QStringLiteral("C"));
    const QCommandLineOption auth(QStringLiteral("auth"), QString(), QStringLiteral("A"));
    const QCommandLineOption call(QStringLiteral("call"), QString(), QStringLiteral("METHOD"));
    const QCommandLineOption frame(QStringLiteral("frame"));
    const QCommandLineOption exitAfterLoad(QStringLiteral("exit-after-load"));
    const QCommandLineOption answer(QStringLiteral("answer"), QString(), QStringLiteral("EVENT=VALUE"));
    const QCommandLineOption answerDelay(QStringLiteral("answer-delay"), QString(), QStringLiteral("EVENT=MS"));
    const QCommandLineOption ddeTakeDelay(QStringLiteral("dde-take-delay"), QString(), QStringLiteral("MS"));
    const QCommandLineOption unloadIn(QStringLiteral("unload-in"), QString(), QStringLiteral("EVENT"));
    const QCommandLineOption callDelay(QStringLiteral("call-delay"), QString(), QStringLiteral("MS"));
    const QCommandLineOption exitDelay(QStringLiteral("exit-delay"), QString(), QStringLiteral("MS"));
    const QCommandLineOption releaseDelay(QStringLiteral("release-delay"), QString(), QStringLiteral("MS"));
    parser.addOptions({client, config, cust, auth, call, frame, exitAfterLoad, answer, answerDelay, ddeTakeDelay,
                       unloadIn, callDelay, exitDelay, releaseDelay});
    if (!parser.parse(arguments)) {
        error_ = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error_ = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return false;
    }
    // The four connection settings have no default, and the first missing one is reported.
    for (const QCommandLineOption* required : {&client, &config, &cust, &auth}) {
        if (!parser.isSet(*required)) {
            error_ = QStringLiteral("--%1 is required").arg(required->names().first());
            return false;
        }
    }
    ClientPath = parser.value(client);
    ConfigPath = parser.value(config);
    CustCD = parser.value(cust);
    AuthCD = parser.value(auth);
    Frame = parser.isSet(frame);
    ExitAfterLoad = parser.isSet(exitAfterLoad);
    // Answers are reset to the defaults on every Parse, then each --answer is applied in order, so
    // a later one for the same event overrides earlier values slot by slot.
    Answers = DefaultAnswers();
    for (const QString& text : parser.values(answer)) {
        if (!ParseAnswer(text))
            return false;
    }
    AnswerDelays.clear();
    for (const QString& text : parser.values(answerDelay)) {
        if (!ParseAnswerDelay(text))
            return false;
    }
    // Evaluation stops at the first bad delay, which sets error_, and the later ones are not read.
    if (!ParseMilliseconds(parser, ddeTakeDelay, DdeTakeDelay, error_)
        || !ParseMilliseconds(parser, callDelay, CallDelay, error_)
        || !ParseMilliseconds(parser, exitDelay, ExitDelay, error_)
        || !ParseMilliseconds(parser, releaseDelay, ReleaseDelay, error_))
        return false;
    UnloadIn.clear();
    for (const QString& name : parser.values(unloadIn)) {
        if (!FacadeDispatchTable::FindEvent(name)) {
            error_ = QStringLiteral("--unload-in %1: not an event of the sink").arg(name);
            return false;
        }
        UnloadIn.insert(name);
    }
    Calls.clear();
    // Calls are parsed last and kept in command-line order.
    for (const QString& text : parser.values(call)) {
        HostCall parsed;
        if (!ParseCall(text, parsed, error_))
            return false;
        Calls.append(parsed);
    }
    return true;
}

} // namespace larkspan
