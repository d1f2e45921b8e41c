#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class QTranslator;

// How the board is shown (its size, the screen, what lies around it, ...): options the
// fixed layout of the settings file has no room for. They live in <base>-display.ini beside
// it, a UTF-8 INI file a person may read and edit: comments, unknown sections and keys and
// the order of the lines are kept, and only a value that changed is written anew.
//
// Every option is one entry of Keys(): its place in the file, its kind and range, its
// default, the window's text for it and its command-line option. The display settings
// window and the command line are made from that table.
class DisplaySettings : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Whole,  // a whole number from low to high
        Switch, // true or false (also on/off, yes/no, 1/0 when read)
        Colour, // #RRGGBB
        Choice, // one of `choices`, as written
        Text,   // one line of text
    };

    struct Key {
        QString id; // "section/name", as the file has it
        Kind kind = Kind::Whole;
        QString fallback; // the default, as the file writes it
        int low = 0, high = 0;
        QStringList choices;      // Choice: the values as the file writes them
        QStringList choiceLabels; // Choice: the window's texts for them
        QString label;            // the window's text for the option
        QString note;             // the comment written above it in the file
        // On the command line: --option VALUE (a Switch: --option alone turns it on); empty: none.
        QString option;
        const char* help = nullptr; // the option's --help text, English (context "DisplaySettings")
        QString section() const { return id.section(u'/', 0, 0); }
        QString name() const { return id.section(u'/', 1); }
    };
    // A section's title in the window.
    struct Section {
        QString name;
        QString title;
    };

    static const std::vector<Key>& Keys();
    static const std::vector<Section>& Sections();
    static const Key* Find(QStringView id);

    // The value `text` stands for, as the file writes it; nothing when it is none of the key's.
    static std::optional<QString> Normal(const Key& key, const QString& text);
    // What the key takes, in words ("a whole number from 1 to 4"), for messages.
    static QString Expected(const Key& key, const QTranslator* japanese = nullptr);

    // <base>-display.ini.
    static QString FileName(const QString& baseName);

    explicit DisplaySettings(QObject* parent = nullptr);

    // The value this run uses: the command line's, else the file's or the window's.
    QString value(QStringView id) const;
    int whole(QStringView id) const;
    bool on(QStringView id) const;
    QColor colour(QStringView id) const;

    // Sets a value to keep (the window, the board's menu); it ends the command line's for
    // this key. False, and nothing changes, for a value the key does not take.
    bool set(QStringView id, const QString& text);
    // A value for this run only (the command line): the file keeps its own.
    bool setForThisRun(QStringView id, const QString& text);
    // Every value back to its default.
    void resetAll();

    // Reads the file's bytes in place of what was there. A value the key does not take
    // counts as the default; each such line, and each line not understood, gives a message
    // (they stay in the file as they are). A file that is not UTF-8 is read as none and
    // `refused` says so: its bytes must not be written over.
    QStringList read(QByteArrayView bytes);
    bool refused() const { return refused_; }
    // The file's bytes: those read, with the values that changed written anew and the
    // options missing from it added to their sections with their comments.
    QByteArray write() const;
    // Something to save: a value changed, or the file lacks an option.
    bool unsaved() const;
    void markSaved();
    // Every value to keep is its default (this run's from the command line aside).
    bool allDefault() const;

signals:
    // The value this run uses changed.
    void changed(const QString& id);

private:
    struct Line {
        QString text; // without its end
        QString end;  // "\n", "\r\n" or "" (the last line)
        int key = -1; // the option it sets, the last such line counting
        QString meant; // what it stood for when read (the default for a bad value)
    };
    const Key& key(QStringView id) const;
    void store(const Key& key, const QString& value, bool forThisRun);
    QString effective(const Key& key) const;

    std::vector<Line> lines_;
    bool bom_ = false;
    bool refused_ = false;
    bool saved_ = false; // nothing changed since the file was read or written
    std::map<QString, QString> values_;  // id → the value to keep
    std::map<QString, QString> thisRun_; // id → the command line's
};
