/* Grammar of the script language. LALR(1); the three shift/reduce conflicts
   (dangling else, a top-level name followed by "(", and "return" followed by
   a name) are part of the language and are resolved by shifting. Error
   messages and node lines depend on this automaton's states: do not reshape
   the rules. */
%require "3.8"
%define api.prefix {gsyy}
%define api.token.prefix {GSYY_}
%define parse.error custom
%expect 3

%code requires {
#include "gsScanner.h"
#include "gsTree.h"
}

%code {
#include <cstring>
#include <new>
#include <string>

#include "gsParserState.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

static int gsyylex() {
  int token = gsNextToken();
  gsyylval.tok = gsTokenValue;
  return token;
}

static void gsyyerror(const char*) {
  // Only reached when the state stack cannot grow any further.
  gsSetParseMessage("parser stack overflow");
}

static char* nameOf(const gsTokenWords& t) { return gsCopyText(t.text, t.length); }
static char* stringOf(const gsTokenWords& t) {
  char* text = gsNodeText(gsUnquotedRoom(t.length));
  gsUnquoteInto(text, t.text, t.length);
  return text;
}
static gsNode* node(int kind, int sub = 0, gsNode* a = nullptr, gsNode* b = nullptr,
                    gsNode* c = nullptr, gsNode* d = nullptr) {
  return gsNewNode(kind, gsLineNumber, sub, a, b, c, d);
}
static gsNode* named(int kind, char* text, gsNode* a = nullptr, gsNode* b = nullptr) {
  return gsNewNamedNode(kind, gsLineNumber, 0, text, a, b);
}
// The read of a place. A plain name's node becomes the read itself (with
// the line a read node would have): most of a large text's operands are
// names, and a node more for each would cost a third of its tree.
static gsNode* readOf(gsNode* place) {
  if (place->kind != NODE_IDD) return node(NODE_READ, 0, place);
  place->kind = NODE_READ;
  place->line = gsLineNumber;
  return place;
}
}

%union {
  gsNode* node;
  int type;
  gsTokenWords tok;
}

/* Declared in the order in which error messages list expected tokens. */
%token TOK_ERROR 258
%token <tok> TOK_INTVAL 259 TOK_FLTVAL 260 TOK_STRVAL 261 TOK_IDD 262
%token ';' ',' '='
%token TOK_ASGADD 263 TOK_ASGSUB 264 TOK_ASGMUL 265 TOK_ASGDIV 266 TOK_ASGMOD 267
%token TOK_ASGAND 268 TOK_ASGOR 269 TOK_ASGXOR 270 TOK_ASGSHR 271 TOK_ASGSHL 272
%token TOK_ASGINC 273 TOK_ASGDEC 274
%token TOK_OROR 275 TOK_ANDAND 276
%token '|' '^' '&'
%token TOK_CPE 277 TOK_CPNE 278
%token '<'
%token TOK_CPLE 279
%token '>'
%token TOK_CPGE 280 TOK_SHL 281 TOK_SHR 282
%token '+' '-' '*' '/' '%' '!' '~'
%token TOK_NEG 283
%token '(' '{' '[' ')' '}' ']' '?' ':' '.'
%token TOK_NUM 284 TOK_STR 285 TOK_TAB 286
%token TOK_IF 287 TOK_ELSE 288 TOK_DO 289 TOK_WHILE 290 TOK_FOR 291 TOK_BREAK 292
%token TOK_CONTINUE 293 TOK_RETURN 294 TOK_GOTO 295 TOK_BREAKPOINT 296 TOK_STOP 297
%token TOK_VAR 298 TOK_FUNC 299 TOK_OBJECT 300 TOK_LOCAL 301 TOK_GLOBAL 302

%type <node> stmdec_lst stmdec decobject decvar decfnclst decfnc idd_lst idd
%type <node> stmcod_blk stmcod_lst stmcod stmdo stmfor stmif stmwhile var var_lst
%type <node> stmasg callfn exp_lst exp_val exp_prm exp_one exp_mul exp_add exp_sht
%type <node> exp_cmp exp_equ exp_and exp_xor exp_or exp_andand exp_oror exp_cnd exp
%type <type> casttype
/* A failed parse frees the trees still on the stack; the tokens own nothing. */
%destructor { gsFreeTree($$); } <node>

%start program

%%

program: stmdec_lst { gsSetParseRoot($1); }
  ;

stmdec_lst: stmdec                { $$ = $1; }
  | stmdec_lst stmdec             { $$ = gsAppendNode($1, $2); }
  ;

stmdec: decvar                    { $$ = $1; }
  | decfnc                        { $$ = $1; }
  | stmcod                        { $$ = $1; }
  | decobject                     { $$ = $1; }
  ;

decobject: TOK_OBJECT TOK_IDD '{' '}'         { $$ = named(NODE_OBJECT, nameOf($2)); }
  | TOK_OBJECT TOK_IDD '{' decfnclst '}'      { $$ = named(NODE_OBJECT, nameOf($2), $4); }
  ;

decvar: TOK_VAR idd_lst           { $$ = node(NODE_VAR, 0, $2); }
  | TOK_VAR idd '=' exp           { $$ = node(NODE_VAR, 0, $2, $4); }
  ;

decfnclst: decfnc                 { $$ = $1; }
  | decfnclst decfnc              { $$ = gsAppendNode($1, $2); }
  ;

decfnc: TOK_IDD '(' idd_lst ')' '{' stmcod_blk '}'
                                  { $$ = named(NODE_FUNCTION, nameOf($1), $3, $6); }
  | TOK_IDD '(' ')' '{' stmcod_blk '}'
                                  { $$ = named(NODE_FUNCTION, nameOf($1), nullptr, $5); }
  ;

idd_lst: idd                      { $$ = $1; }
  | idd_lst ',' idd               { $$ = gsAppendNode($1, $3); }
  ;

idd: TOK_IDD                      { $$ = named(NODE_IDD, nameOf($1)); }
  ;

stmcod_blk: %empty                { $$ = nullptr; }
  | stmcod_lst                    { $$ = $1; }
  ;

stmcod_lst: stmcod                { $$ = $1; }
  | stmcod_lst stmcod             { $$ = gsAppendNode($1, $2); }
  ;

stmcod: TOK_BREAK                 { $$ = node(NODE_BREAK); }
  | TOK_CONTINUE                  { $$ = node(NODE_CONTINUE); }
  | TOK_GOTO TOK_IDD              { $$ = named(NODE_GOTO, nameOf($2)); }
  | TOK_BREAKPOINT                { $$ = node(NODE_OPCODE, 31); }
  | TOK_STOP                      { $$ = node(NODE_OPCODE, 30); }
  | TOK_RETURN                    { $$ = node(NODE_RETURN, 0); }
  | TOK_RETURN exp_lst            { $$ = node(NODE_RETURN, 1, $2); }
  | stmdo                         { $$ = $1; }
  | stmfor                        { $$ = $1; }
  | stmif                         { $$ = $1; }
  | stmwhile                      { $$ = $1; }
  | callfn                        { $$ = $1; }
  | stmasg                        { $$ = $1; }
  | '{' stmcod_blk '}'            { $$ = node(NODE_BLOCK, 0, $2); }
  | TOK_IDD ':'                   { $$ = named(NODE_LABEL, nameOf($1)); }
  | ';'                           { $$ = nullptr; }
  ;

stmdo: TOK_DO stmcod TOK_WHILE '(' exp ')'    { $$ = node(NODE_DO, 0, $2, $5); }
  ;

stmfor: TOK_FOR '(' stmasg ';' exp ';' stmasg ')' stmcod
                                  { $$ = node(NODE_FOR, 0, $3, $5, $7, $9); }
  ;

stmif: TOK_IF '(' exp ')' stmcod  { $$ = node(NODE_IF, 0, $3, $5); }
  | TOK_IF '(' exp ')' stmcod TOK_ELSE stmcod
                                  { $$ = node(NODE_IF, 0, $3, $5, $7); }
  ;

stmwhile: TOK_WHILE '(' exp ')' stmcod        { $$ = node(NODE_WHILE, 0, $3, $5); }
  ;

var: idd                          { $$ = $1; }
  | var '.' TOK_IDD
      { $$ = node(NODE_INDEX, 0, $1, gsNewNamedNode(NODE_VALUE, gsLineNumber, VALUE_STRING,
                                                    nameOf($3))); }
  | var '[' exp ']'               { $$ = node(NODE_INDEX, 0, $1, $3); }
  ;

var_lst: var                      { $$ = $1; }
  | var_lst ',' var               { $$ = gsAppendNode($1, $3); }
  ;

stmasg: var_lst '=' exp           { $$ = node(NODE_ASG, 0, $1, $3); }
  | var TOK_ASGINC                { $$ = node(NODE_STEP, 1, $1); }
  | var TOK_ASGDEC                { $$ = node(NODE_STEP, 2, $1); }
  | var TOK_ASGADD exp            { $$ = node(NODE_ASGOP, 0, $1, $3); }
  | var TOK_ASGSUB exp            { $$ = node(NODE_ASGOP, 1, $1, $3); }
  | var TOK_ASGMUL exp            { $$ = node(NODE_ASGOP, 2, $1, $3); }
  | var TOK_ASGDIV exp            { $$ = node(NODE_ASGOP, 3, $1, $3); }
  | var TOK_ASGMOD exp            { $$ = node(NODE_ASGOP, 4, $1, $3); }
  | var TOK_ASGAND exp            { $$ = node(NODE_ASGOP, 5, $1, $3); }
  | var TOK_ASGOR exp             { $$ = node(NODE_ASGOP, 6, $1, $3); }
  | var TOK_ASGXOR exp            { $$ = node(NODE_ASGOP, 7, $1, $3); }
  | var TOK_ASGSHR exp            { $$ = node(NODE_ASGOP, 8, $1, $3); }
  | var TOK_ASGSHL exp            { $$ = node(NODE_ASGOP, 9, $1, $3); }
  ;

callfn: var '(' ')'               { $$ = node(NODE_CALL, 0, $1); }
  | var '(' exp_lst ')'           { $$ = node(NODE_CALL, 0, $1, $3); }
  ;

exp_lst: exp                      { $$ = $1; }
  | exp_lst ',' exp               { $$ = gsAppendNode($1, $3); }
  ;

exp_val: TOK_INTVAL               { $$ = gsNewNumberNode(VALUE_NUMBER, $1.integer); }
  | TOK_FLTVAL                    { $$ = gsNewFloatNode($1.number); }
  | TOK_STRVAL
      { $$ = gsNewNamedNode(NODE_VALUE, gsLineNumber, VALUE_STRING, stringOf($1)); }
  ;

exp_prm: exp_val                  { $$ = $1; }
  | '[' ']'                       { $$ = gsNewNumberNode(VALUE_TABLE, 1); }
  | '[' exp_lst ']'               { $$ = gsNewNumberNode(VALUE_TABLE, 1, $2); }
  | var                           { $$ = readOf($1); }
  | '(' exp ')'                   { $$ = $2; }
  | callfn                        { $$ = $1; }
  ;

exp_one: exp_prm                  { $$ = $1; }
  | '-' exp_one                   { $$ = node(NODE_UNARY, 1, $2); }
  | '!' exp_one                   { $$ = node(NODE_UNARY, 0, $2); }
  | '~' exp_one                   { $$ = node(NODE_UNARY, 2, $2); }
  | casttype '(' exp ')'          { $$ = node(NODE_CAST, $1, $3); }
  | casttype '(' exp ',' TOK_STRVAL ')'
      { $$ = gsNewNamedNode(NODE_CAST, gsLineNumber, $1, stringOf($5), $3); }
  | TOK_TAB '(' exp ')'           { $$ = gsNewNumberNode(VALUE_TABLE, 0, $3); }
  ;

exp_mul: exp_one                  { $$ = $1; }
  | exp_mul '*' exp_one           { $$ = node(NODE_BINARY, 2, $1, $3); }
  | exp_mul '/' exp_one           { $$ = node(NODE_BINARY, 3, $1, $3); }
  | exp_mul '%' exp_one           { $$ = node(NODE_BINARY, 4, $1, $3); }
  ;

exp_add: exp_mul                  { $$ = $1; }
  | exp_add '+' exp_mul           { $$ = node(NODE_BINARY, 0, $1, $3); }
  | exp_add '-' exp_mul           { $$ = node(NODE_BINARY, 1, $1, $3); }
  ;

exp_sht: exp_add                  { $$ = $1; }
  | exp_sht TOK_SHL exp_add       { $$ = node(NODE_BINARY, 9, $1, $3); }
  | exp_sht TOK_SHR exp_add       { $$ = node(NODE_BINARY, 8, $1, $3); }
  ;

exp_cmp: exp_sht                  { $$ = $1; }
  | exp_cmp '<' exp_sht           { $$ = node(NODE_BINARY, 12, $1, $3); }
  | exp_cmp '>' exp_sht           { $$ = node(NODE_BINARY, 14, $1, $3); }
  | exp_cmp TOK_CPGE exp_sht      { $$ = node(NODE_BINARY, 15, $1, $3); }
  | exp_cmp TOK_CPLE exp_sht      { $$ = node(NODE_BINARY, 13, $1, $3); }
  ;

exp_equ: exp_cmp                  { $$ = $1; }
  | exp_equ TOK_CPE exp_cmp       { $$ = node(NODE_BINARY, 10, $1, $3); }
  | exp_equ TOK_CPNE exp_cmp      { $$ = node(NODE_BINARY, 11, $1, $3); }
  ;

exp_and: exp_equ                  { $$ = $1; }
  | exp_and '&' exp_equ           { $$ = node(NODE_BINARY, 5, $1, $3); }
  ;

exp_xor: exp_and                  { $$ = $1; }
  | exp_xor '^' exp_and           { $$ = node(NODE_BINARY, 7, $1, $3); }
  ;

exp_or: exp_xor                   { $$ = $1; }
  | exp_or '|' exp_xor            { $$ = node(NODE_BINARY, 6, $1, $3); }
  ;

exp_andand: exp_or                { $$ = $1; }
  | exp_andand TOK_ANDAND exp_or  { $$ = node(NODE_BINARY, 19, $1, $3); }
  ;

exp_oror: exp_andand              { $$ = $1; }
  | exp_oror TOK_OROR exp_andand  { $$ = node(NODE_BINARY, 20, $1, $3); }
  ;

exp_cnd: exp_oror                 { $$ = $1; }
  | exp_oror '?' exp ':' exp_cnd  { $$ = node(NODE_CND, 0, $1, $3, $5); }
  ;

exp: exp_cnd                      { $$ = $1; }
  ;

casttype: TOK_NUM                 { $$ = 0; }
  | TOK_STR                       { $$ = 3; }
  ;

%%

// Names of the terminals as error messages print them, by symbol number.
static const char* const kTerminalNames[] = {
    "$", "error", "$undefined.", "TOK_ERROR", "TOK_INTVAL", "TOK_FLTVAL", "TOK_STRVAL",
    "TOK_IDD", "';'", "','", "'='", "TOK_ASGADD", "TOK_ASGSUB", "TOK_ASGMUL", "TOK_ASGDIV",
    "TOK_ASGMOD", "TOK_ASGAND", "TOK_ASGOR", "TOK_ASGXOR", "TOK_ASGSHR", "TOK_ASGSHL",
    "TOK_ASGINC", "TOK_ASGDEC", "TOK_OROR", "TOK_ANDAND", "'|'", "'^'", "'&'", "TOK_CPE",
    "TOK_CPNE", "'<'", "TOK_CPLE", "'>'", "TOK_CPGE", "TOK_SHL", "TOK_SHR", "'+'", "'-'",
    "'*'", "'/'", "'%'", "'!'", "'~'", "TOK_NEG", "'('", "'{'", "'['", "')'", "'}'", "']'",
    "'?'", "':'", "'.'", "TOK_NUM", "TOK_STR", "TOK_TAB", "TOK_IF", "TOK_ELSE", "TOK_DO",
    "TOK_WHILE", "TOK_FOR", "TOK_BREAK", "TOK_CONTINUE", "TOK_RETURN", "TOK_GOTO",
    "TOK_BREAKPOINT", "TOK_STOP", "TOK_VAR", "TOK_FUNC", "TOK_OBJECT", "TOK_LOCAL",
    "TOK_GLOBAL"};
static_assert(sizeof kTerminalNames / sizeof kTerminalNames[0] == YYNTOKENS,
              "one name per terminal");

// Lists the expected terminals when there are one to four of them.
static int yyreport_syntax_error(const yypcontext_t* ctx) {
  yysymbol_kind_t expected[4];
  const int count = yypcontext_expected_tokens(ctx, expected, 4);
  try {
    std::string message = "parse error";
    for (int i = 0; i < count; ++i) {
      message += i == 0 ? ", expecting `" : " or `";
      message += kTerminalNames[expected[i]];
      message += "'";
    }
    gsSetParseMessage(message.c_str());
  } catch (const std::bad_alloc&) {
    gsSetParseMessage("parse error; also virtual memory exceeded");
  }
  return 0;
}

int gsRunParser() { return gsyyparse(); }

static_assert(int{GSYY_TOK_ERROR} == int{TOK_ERROR} && int{GSYY_TOK_IDD} == int{TOK_IDD} &&
                  int{GSYY_TOK_ASGSHL} == int{TOK_ASGSHL} && int{GSYY_TOK_NEG} == int{TOK_NEG} &&
                  int{GSYY_TOK_VAR} == int{TOK_VAR} && int{GSYY_TOK_FUNC} == int{TOK_FUNC} &&
                  int{GSYY_TOK_GLOBAL} == int{TOK_GLOBAL},
              "the scanner and the grammar number the tokens alike");
