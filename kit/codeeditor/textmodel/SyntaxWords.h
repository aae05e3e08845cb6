#pragma once
// Upp::SyntaxWords: the code editor's four highlighted word sets. Set 1 holds
// the script keywords (filled once, on first use); set 2 the words the owner
// adds (the script interface's function names); sets 3 and 4 have no filling
// operation and stay empty, but are consulted. Each set holds a word once, so
// filling set 2 again when another editor opens changes nothing. All code
// editors share one instance, made on first use (Shared()); tests make their
// own.
#include <QSet>
#include <QString>
#include <QStringView>

namespace Upp {

// Words with exact, case-sensitive lookup, each held once.
class WordSet {
 public:
  bool Add(const QString& word);  // true when the word was new
  bool Contains(QStringView word) const;
  int Count() const { return static_cast<int>(words_.size()); }
  bool IsEmpty() const { return words_.isEmpty(); }

 private:
  QSet<QString> words_;
};

class SyntaxWords {
 public:
  static SyntaxWords& Shared();

  void LoadScriptKeywords();  // fills set 1 while it is empty
  void AddHighlightWord(const QString& word) { sets_[1].Add(word); }
  // The first set (1..4) holding the word, 0 when none does.
  int SetOf(QStringView word) const;
  const WordSet& Set(int number) const { return sets_[number - 1]; }

 private:
  WordSet sets_[4];
};

}  // namespace Upp
