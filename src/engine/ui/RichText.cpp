/*
 * Splits label markup into stretches of text that carry one style each. A first pass reads the
 * tags it can make sense of and pairs openers with closers; those left without a partner are
 * dropped from the list and so stay in the text as ordinary characters. A second walk copies the
 * text between the remaining tags and keeps a stack of styles, whose top applies to the next
 * stretch. Stripping reuses the same walk, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace Engine {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
  std::size_t begin = 0, end = 0;  // the tag's bytes in the source, '<' to '>'
  TagKind kind = TagKind::Bold;
  bool closing = false;
  TextStyle style;  // opening tags: what they change (filled per kind)
  Color color;
  int size = 0;
  bool matched = false;
};

// Reads the tag whose '<' stands at `at`; nullopt means that this '<' is ordinary text. Names are
// compared exactly, so "<B>" is no tag.
std::optional<Token> ReadTag(std::string_view text, std::size_t at) {
  std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(at + 1, close - at - 1);
  Token t;
  t.begin = at;
  t.end = close + 1;
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
    if (body == "color") t.kind = TagKind::Color;
    else if (body == "b") t.kind = TagKind::Bold;
    else if (body == "i") t.kind = TagKind::Italic;
    else if (body == "size") t.kind = TagKind::Size;
    else return std::nullopt;
    return t;
  }
  if (body == "b") {
    t.kind = TagKind::Bold;
    return t;
  }
  if (body == "i") {
    t.kind = TagKind::Italic;
    return t;
  }
  // Gives what follows "name=", without one pair of equal quotes: size="30" gives 30.
  auto value = [&](std::string_view name) -> std::optional<std::string_view> {
    if (body.size() <= name.size() + 1 || body.substr(0, name.size()) != name || body[name.size()] != '=')
      return std::nullopt;
    std::string_view v = body.substr(name.size() + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return v;
  };
  if (auto v = value("color")) {
    auto color = Color::Parse(*v);
    if (!color) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *color;
    return t;
  }
  if (auto v = value("size")) {
    int n = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    // The whole value has to be a number from 1 to 1000, so "30px" fails although from_chars reads
    // its 30.
    if (ec != std::errc() || p != v->data() + v->size() || n <= 0 || n > 1000) return std::nullopt;
    t.kind = TagKind::Size;
    t.size = n;
    return t;
  }
  return std::nullopt;
}

// Every well-formed tag, with the ones that have a partner marked as matched.
std::vector<Token> MatchedTags(std::string_view text) {
  std::vector<Token> tokens;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    if (auto t = ReadTag(text, at)) {
      tokens.push_back(*t);
      // The search goes on behind the '>'. After a '<' that is no tag it moves by one byte only,
      // so in "<<b>x</b>" the second '<' still opens a tag.
      at = t->end - 1;
    }
  }
  // Indices of the tags still open. In "<b><i>x</b></i>" the </b> takes the <b> and discards the
  // <i>, so the </i> finds no partner and both italic tags are shown. The pairs that remain are
  // therefore properly nested, which Parse relies on.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].closing) {
      open.push_back(i);
      continue;
    }
    // The nearest open tag of the same kind closes; tags opened after it stay unmatched.
    for (std::size_t k = open.size(); k-- > 0;) {
      if (tokens[open[k]].kind == tokens[i].kind) {
        tokens[open[k]].matched = true;
        tokens[i].matched = true;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k), open.end());
        break;
      }
    }
  }
  std::erase_if(tokens, [](const Token& t) { return !t.matched; });
  return tokens;
}

void Append(std::vector<TextSpan>& spans, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!spans.empty() && spans.back().style == style) {
    spans.back().text.append(text);
    return;
  }
  spans.push_back({std::string(text), style});
}

}  // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<TextSpan> spans;
  if (!richText) {
    Append(spans, text, base);
    return spans;
  }
  std::vector<Token> tags = MatchedTags(text);
  // The base style stays at the bottom and `kinds` has one entry fewer, so the stack is never
  // empty.
  std::vector<TextStyle> stack{base};
  std::vector<TagKind> kinds;
  std::size_t cursor = 0;
  for (const Token& t : tags) {
    Append(spans, text.substr(cursor, t.begin - cursor), stack.back());
    cursor = t.end;
    if (t.closing) {
      // Unwind to the tag it closes (matching guarantees it is on the stack).
      while (!kinds.empty()) {
        TagKind k = kinds.back();
        kinds.pop_back();
        stack.pop_back();
        if (k == t.kind) break;
      }
      continue;
    }
    // Starting from the enclosing style lets nested tags add up: bold inside a colour keeps the
    // colour.
    TextStyle next = stack.back();
    switch (t.kind) {
      case TagKind::Color: next.color = t.color; break;
      case TagKind::Bold: next.bold = true; break;
      case TagKind::Italic: next.italic = true; break;
      case TagKind::Size: next.size = t.size; break;
    }
    stack.push_back(next);
    kinds.push_back(t.kind);
  }
  Append(spans, text.substr(cursor), stack.back());
  return spans;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const TextSpan& span : Parse(text, TextStyle{}, true)) out += span.text;
  return out;
}

}  // namespace Engine
