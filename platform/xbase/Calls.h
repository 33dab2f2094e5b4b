// The engine calls under the names the programs use (d4seek, d4skip, code4close, ...), as thin
// functions over Engine.h. Handles are plain pointers owned by the engine: an empty handle is
// nullptr. Status codes are those of Engine.h (0, 2, 3, 4, negative errors).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/Engine.h"

namespace xb {

using CodeHandle = Engine*;
using DataHandle = Table*;
using IndexHandle = Index*;
using TagHandle = Tag*;

// A new engine for one program state; the caller keeps it for the program's life.
std::unique_ptr<Engine> code4initVB();
// Closes every table and index of the engine.
int code4close(Engine* cb);
// Switches; each returns the previous value.
int code4autoOpen(Engine* cb, int on);
int code4safety(Engine* cb, int on);
int code4accessMode(Engine* cb, int mode);
// Sets the engine's error code, returns the previous one.
int code4errorCode(Engine* cb, int code);

Table* d4open(Engine* cb, const std::string& path);
int d4close(Table* d);
// Creates a table with these fields (and, when tags is not empty, its index file).
int d4create(Engine* cb, const std::string& path, const std::vector<Field>& fields,
             const std::vector<TagDef>& tags = {});
Index* i4open(Table* d, const std::string& path);
// Creates the index file from the tag list; with the engine's safety on, an existing file is
// not replaced (nullptr).
Index* i4create(Table* d, const std::string& path, const std::vector<TagDef>& tags);
int i4close(Index* i);
Tag* d4tag(Table* d, const std::string& name);
void d4tagSelect(Table* d, Tag* t);

int d4seek(Table* d, std::string_view key);
int d4top(Table* d);
int d4bottom(Table* d);
int d4skip(Table* d, long n);
int d4goLow(Table* d, long rec, int forWrite);
long d4recNoLow(Table* d);
long d4recCountDo(Table* d);
int d4recWidth_v(Table* d);
char* d4recordLow(Table* d);
int d4eof(Table* d);
int d4bof(Table* d);
int d4deleted(Table* d);

int d4appendStart(Table* d, int useMemoEntries);
int d4append(Table* d);
int d4writeVB(Table* d, long rec);
int d4unlock(Table* d);

int d4pack(Table* d);
int d4zap(Table* d);
int d4reindex(Table* d);

// Copies at most size - 1 characters of src, stopping at a NUL, always ends dst with a NUL;
// returns the number of characters copied.
int u4ncpy(char* dst, const char* src, unsigned size);

// Day number of a yyyymmdd date (8 characters read); 0 when blank or impossible.
long date4long(const char* yyyymmdd);
// Weekday of a yyyymmdd date, 1 Sunday to 7 Saturday; 0 when blank or impossible.
int date4dow(const char* yyyymmdd);
// Writes the day number as yyyymmdd into the first 8 characters of out (no NUL written).
void date4assignLow(char* out, long day, int unused = 0);
// The day name of a yyyymmdd date ("Sunday" .. "Saturday"), "" when not a date. The text
// stays valid for the program's life.
const char* date4cdow(const char* yyyymmdd);

}  // namespace xb
