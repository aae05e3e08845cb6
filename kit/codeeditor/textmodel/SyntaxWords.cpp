/*
 * Holds four word sets, one instance shared through a function-local static. SetOf checks the sets
 * in order, so a word held in two sets reports the lower number.
 */
#include "SyntaxWords.h"

namespace Upp {

bool WordSet::Add(const QString& word) {
  const qsizetype before = words_.size();
  words_.insert(word);
  // QSet ignores a duplicate insert, so the size changes only for a new word.
  return words_.size() != before;
}

bool WordSet::Contains(QStringView word) const {
  // A non-owning view: looking a word up allocates nothing.
  return words_.contains(QString::fromRawData(word.data(), word.size()));
}

SyntaxWords& SyntaxWords::Shared() {
  static SyntaxWords words;
  return words;
}

void SyntaxWords::LoadScriptKeywords() {
  // This returns at once when set 1 already has words, so repeated calls add nothing.
  if (!sets_[0].IsEmpty()) return;
  for (const char* keyword :
       {"if", "else", "switch", "break", "case", "for", "continue", "default", "return", "do", "while"})
    sets_[0].Add(QString::fromLatin1(keyword));
}

int SyntaxWords::SetOf(QStringView word) const {
  for (int i = 0; i < 4; ++i)
    if (sets_[i].Contains(word)) return i + 1;
  return 0;
}

}  // namespace Upp
