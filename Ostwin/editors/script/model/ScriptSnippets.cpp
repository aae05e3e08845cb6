/*
 * Holds the seven snippet rows that the view's snippet buttons insert. Each row has its label,
 * tip, text and the span to select afterwards.
 */
#include "ScriptSnippets.h"

namespace ORV {

const std::array<ScriptSnippet, kScriptSnippetCount>& ScriptSnippets() {
  // This is built once, on first use, and returned by reference for the rest of the program. The
  // offsets count from the insertion point: for "if(variable)...", 3..11 covers "variable".
  static const std::array<ScriptSnippet, kScriptSnippetCount> snippets = {{
      {"Block", "(Ctrl+1)\n\n{\n\t//code\n}", "{\n\t//code;\n}\n", 3, 10},
      {"if", "(Ctrl+2)\n\nif(variable)\n{\n\t//code\n}", "if(variable)\n{\n\t//code;\n}\n", 3, 11},
      {"if - else", "(Ctrl+3)\n\nif(variable)\n{\n\t//code\n}\n else\n{\n\t//code\n}",
       "if(variable)\n{\n\t//code\n}\n else\n{\n\t//code\n}", 3, 11},
      {"for", "(Ctrl+4)\n\nfor(variable; variable; variable)\n{\n\t//code\n}",
       "for(i=0; i<1; i++)\n{\n\t//code\n}", 22, 28},
      {"while", "(Ctrl+5)\n\nwhile(variable)\n{\n\t//code\n}", "while(variable)\n{\n\t//code\n}", 6, 14},
      {"do - while", "(Ctrl+6)\n\ndo\n{\n\t//code\n} while(variable)", "do\n{\n\t//code\n} while(variable)",
       6, 12},
      {"switch",
       "(Ctrl+7)\n\nswitch(variable)\n{\n\tcase 0:\n\tbreak;\n\tcase 1:\n\tbreak;\n\t...\n\tdefault:\n}",
       "switch(variable)\n{\n\tcase 0:\n\tbreak;\n\tcase 1:\n\tbreak;\n\t...\n\tdefault:\n}", 7, 15},
  }};
  return snippets;
}

}  // namespace ORV
