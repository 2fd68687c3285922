/*
 * Turns a manifest's text into jobs, runs this process's share of them and prints a JSON line for
 * a job when it ends. RunManifest drives the rest: ReadManifest cuts the text into lines,
 * JobOfLine makes a job of a line (through JsonLine when it begins with a brace), ShardOf picks
 * the share, and JobLine turns a result back into JSON. Reading and sharding come before the first
 * job, so a bad line stops the batch with nothing run. With several threads the workers share an
 * atomic job counter, a mutex guards the finished lines and the count of workers left, and the
 * calling thread prints.
 */
#include "app/BatchManifest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "core/TextEncoding.h"

namespace tavrix {
namespace {

// Set by SIGTERM; the jobs under way finish, no other starts. A signal handler
// reaches nothing but a variable of this kind, so this one flag lives outside
// every record; it is read by the workers and written by the handler alone.
std::atomic<bool> terminationAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may set it");

extern "C" void AskTermination(int) { terminationAsked = true; }

// --- JSON, as much as a manifest's line and a job's line need ---

// One value of a manifest line's object.
struct JsonValue {
    // Null is the starting kind, so Value() has nothing to store when it reads null.
    enum class Kind { String, Number, Bool, Null } kind = Kind::Null;
    std::string text;
    double number = 0;
    bool truth = false;
};

// A cursor over one line. Take() and Word() leave p_ alone on a mismatch, so a caller can try one
// form after another; Hex4(), String() and Value() may fail midway with p_ moved. A parser
// therefore serves one call of Object() and is then dropped.
class JsonLine {
  public:
    explicit JsonLine(std::string_view text) : t_(text) {}

    // Reads one flat object of strings, numbers, true, false and null; false
    // with `error_` set.
    bool Object(std::vector<std::pair<std::string, JsonValue>>& members) {
        Blanks();
        if (!Take('{')) return Fault("a JSON line begins with {");
        Blanks();
        if (Take('}')) return End();
        while (true) {
            Blanks();
            std::string key;
            if (!String(key)) return false;
            Blanks();
            if (!Take(':')) return Fault("\":\" expected after \"" + key + "\"");
            Blanks();
            JsonValue value;
            if (!Value(value)) return false;
            // A repeated key is kept twice, in the order read. JobOfLine applies the members in
            // turn, so the later one wins.
            members.emplace_back(std::move(key), std::move(value));
            Blanks();
            if (Take('}')) return End();
            // After a comma the loop goes back to wanting a key, so {"vars": true,} fails in
            // String() at the closing brace.
            if (!Take(',')) return Fault("\",\" or \"}\" expected");
        }
    }
    const std::string& Error() const { return error_; }

  private:
    // Returns false so that a caller can record the reason and give up in one statement.
    bool Fault(const std::string& text) {
        error_ = text;
        return false;
    }
    bool End() {
        Blanks();
        return p_ == t_.size() || Fault("text after the object");
    }
    void Blanks() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\r')) ++p_;
    }
    bool Take(char c) {
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        // substr() shortens its result near the end of the line, so a word cut off there compares
        // unequal instead of being read past the end.
        if (t_.substr(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    bool Hex4(unsigned& code) {
        if (p_ + 4 > t_.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[p_++];
            // The digits read so far move up four bits to make room for the next: 00e9 gives 0, 0,
            // 0xE and then 0xE9.
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. The text is
    // appended to `out`, so callers pass an empty string.
    bool String(std::string& out) {
        if (!Take('"')) return Fault("a string in double quotes expected");
        while (p_ < t_.size()) {
            const char c = t_[p_++];
            if (c == '"') return true;
            // Plain char may be signed. Without the cast the bytes of a UTF-8 letter, 0x80 and
            // above, could be negative and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fault("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash that ends the line has nothing to escape; it is reported below as a
            // string without its closing quote.
            if (p_ >= t_.size()) break;
            const char e = t_[p_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code)) return Fault("a bad \\u escape");
                if (code >= 0xD800 && code < 0xDC00) { // a surrogate pair
                    unsigned low = 0;
                    if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
                        return Fault("a bad \\u escape");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, static_cast<char32_t>(code));
                break;
            }
            default: return Fault(std::string("a bad escape \\") + e);
            }
        }
        return Fault("a string without its closing quote");
    }
    bool Value(JsonValue& v) {
        if (p_ < t_.size() && t_[p_] == '"') {
            v.kind = JsonValue::Kind::String;
            return String(v.text);
        }
        if (Word("true") || Word("false")) {
            v.kind = JsonValue::Kind::Bool;
            // Word() has already moved p_ past the word, so the four characters before it are
            // "true" in one case and "alse" in the other.
            v.truth = t_.substr(p_ - 4, 4) == "true";
            return true;
        }
        if (Word("null")) return true;
        // Gathers every character a number could hold and leaves the judgement to strtod, which
        // must use up the whole run: 1e3 passes, 1-2 does not. An empty run means that no known
        // value begins here.
        const size_t start = p_;
        while (p_ < t_.size() && std::string_view("+-.0123456789eE").find(t_[p_]) != std::string_view::npos) ++p_;
        // strtod needs a terminated string, which a view into the line is not.
        const std::string number(t_.substr(start, p_ - start));
        char* end = nullptr;
        v.number = std::strtod(number.c_str(), &end);
        if (number.empty() || *end != '\0') return Fault("a value expected");
        v.kind = JsonValue::Kind::Number;
        return true;
    }

    // A view, not a copy: the line must outlive the parser.
    std::string_view t_;
    size_t p_ = 0;
    std::string error_;
};

// `text` as a JSON string. Text that is not UTF-8 is 8-bit text of the
// language's (a message, a string variable) and is written as the characters
// it stands for.
void AppendJsonString(std::string& out, const std::string& text) {
    const std::string utf8 =
        DetectEncoding(text) == FileEncoding::Utf8 ? text : EncodeFile(text, FileEncoding::Utf8);
    out += '"';
    for (const char c : utf8) {
        // Unsigned, so that bytes of 0x80 and above go through unchanged as parts of UTF-8
        // characters and do not fall under the test for control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A number as JSON writes it: the value --vars prints when it is finite, else
// in quotes ("inf", "nan").
void AppendJsonNumber(std::string& out, const std::string& shortest) {
    // The letters i and n occur in inf and nan but not in the digits, sign, point and e of a
    // finite number, so finding either tells the two cases apart.
    if (shortest.find_first_of("in") != std::string::npos)
        AppendJsonString(out, shortest);
    else
        out += shortest;
}

// Builds the line whole, with its line break, so that the caller can store it and write it in one
// call. The paths are those the manifest wrote, not the ones opened, so a reader can match the
// line to its entry.
std::string JobLine(const ManifestJob& m, const BatchJobResult& r, const std::vector<std::string>& messages,
                    double ms) {
    std::string line = "{\"listing\": ";
    AppendJsonString(line, m.listing);
    line += ", \"output\": ";
    AppendJsonString(line, m.output);
    line += ", \"status\": \"";
    line += JobStatusWord(r);
    line += "\", \"exit\": " + std::to_string(r.exit);
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", ms);
    line += ", \"ms\": ";
    line += time;
    line += ", \"messages\": [";
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i) line += ", ";
        AppendJsonString(line, messages[i]);
    }
    line += "]";
    if (m.job.vars) {
        line += ", \"vars\": {";
        for (size_t i = 0; i < r.vars.size(); ++i) {
            if (i) line += ", ";
            AppendJsonString(line, r.vars[i].first);
            line += ": ";
            const std::string& value = r.vars[i].second;
            // A leading quote marks a string variable. Its outer quotes are cut off here because
            // AppendJsonString puts on its own; the text between them is then escaped as JSON
            // needs.
            if (!value.empty() && value.front() == '"')
                AppendJsonString(line, value.substr(1, value.size() - 2));
            else
                AppendJsonNumber(line, value);
        }
        line += "}";
    }
    line += "}\n";
    return line;
}

// Joins without adding a separator, so `folder` must end in a slash: "runs/" and "a.png" give
// "runs/a.png". An empty path stays empty, since for a picture that means none; with the folder in
// front it would name the folder itself.
std::string Beside(const std::string& folder, const std::string& path) {
    if (path.empty() || path[0] == '/' || folder.empty()) return path;
    return folder + path;
}

// One manifest line as a job; false with `error` set.
bool JobOfLine(std::string_view line, const std::string& folder, const BatchOptions& o, ManifestJob& m,
               std::string& error) {
    // The command line's settings come first as defaults; a JSON line may then replace them for
    // its own job.
    m.job.maxSeconds = o.maxSeconds;
    m.job.vars = o.vars;
    // front() needs a line that is not empty. ReadManifest sees to that by skipping blank lines
    // before it calls this.
    if (line.front() == '{') {
        std::vector<std::pair<std::string, JsonValue>> members;
        JsonLine json(line);
        if (!json.Object(members)) {
            error = json.Error();
            return false;
        }
        bool listed = false;
        for (const auto& [key, v] : members) {
            using Kind = JsonValue::Kind;
            // An empty name fails this test and ends in the "takes a file name" error below. An
            // empty output is accepted and means no picture.
            if (key == "listing" && v.kind == Kind::String && !v.text.empty()) {
                m.listing = v.text;
                listed = true;
            } else if (key == "output" && v.kind == Kind::String) {
                m.output = v.text;
            } else if (key == "max_seconds" && v.kind == Kind::Number && v.number > 0) {
                m.job.maxSeconds = v.number;
            } else if (key == "max_seconds" && v.kind == Kind::Null) {
                // null lifts the limit for this job even when the command line set one, as 0
                // stands for no limit.
                m.job.maxSeconds = 0;
            } else if (key == "vars" && v.kind == Kind::Bool) {
                m.job.vars = v.truth;
            } else if (key == "listing" || key == "output" || key == "max_seconds" || key == "vars") {
                // A known key gets here when its value has the wrong kind or range, such as
                // "max_seconds": 0, so the message can say what the key takes instead of calling
                // it unknown.
                error = "\"" + key + "\" takes " +
                        (key == "vars" ? "true or false"
                         : key == "max_seconds" ? "a positive number of seconds"
                                                : "a file name");
                return false;
            } else {
                error = "unknown key \"" + key + "\"";
                return false;
            }
        }
        if (!listed) {
            error = "no \"listing\"";
            return false;
        }
    } else {
        // Without a tab, find() gives npos and substr(0, npos) is the whole line, which leaves the
        // output empty.
        const size_t tab = line.find('\t');
        m.listing = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) m.output = std::string(line.substr(tab + 1));
        if (m.output.find('\t') != std::string::npos) {
            error = "more than LISTING<TAB>OUTPUT";
            return false;
        }
    }
    // Tested before the folder is put in front: "-" would otherwise become a path such as "runs/-"
    // and slip by.
    if (m.listing == "-" || m.output == "-") {
        error = "a job reads and writes files, not standard input or output";
        return false;
    }
    if (!m.output.empty() && PictureFormatOfName(m.output).empty()) {
        error = "the output " + m.output + " does not end in .png, .bmp, .svg or .pdf";
        return false;
    }
    m.job.listing = Beside(folder, m.listing);
    m.job.name = m.job.listing;
    m.job.picture = Beside(folder, m.output);
    return true;
}

// A whole number from the whole of `text`.
bool WholeNumber(const char* text, long long& number) {
    // getenv gives a null pointer for an unset variable, so ShardOf can pass its result straight
    // in and read false as "not usable".
    if (!text || !*text) return false;
    char* end = nullptr;
    number = std::strtoll(text, &end, 10);
    // Anything left after the digits refuses the text, so 3x is not taken as 3.
    return *end == '\0';
}

} // namespace

// Stops at the first bad line. The jobs read before it are already in `jobs` by then, so a caller
// must heed the result before using them.
bool ReadManifest(const std::string& text, const std::string& folder, const BatchOptions& o,
                  std::vector<ManifestJob>& jobs, std::string& error) {
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // Steps over the line break. A last line without one puts `start` past the end of the
        // text, which ends the loop.
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // one an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ManifestJob m;
        std::string why;
        if (!JobOfLine(line, folder, o, m, why)) {
            error = std::to_string(number) + ": " + why;
            return false;
        }
        jobs.push_back(std::move(m));
    }
    return true;
}

// An empty spec gives shard 0 of 1, which is the whole manifest. The outputs hold that default
// until the range has been checked, so a failure leaves them at it.
bool ShardOf(const std::string& spec, const std::function<const char*(const char*)>& environment, int& index,
             int& count, std::string& error) {
    index = 0;
    count = 1;
    if (spec.empty()) return true;
    long long i = 0, n = 0;
    if (spec == "env") {
        long long low = 0;
        if (WholeNumber(environment("SLURM_ARRAY_TASK_ID"), i) &&
            WholeNumber(environment("SLURM_ARRAY_TASK_COUNT"), n)) {
            // An array may be numbered from any first index (--array=1-10).
            if (environment("SLURM_ARRAY_TASK_MIN") && !WholeNumber(environment("SLURM_ARRAY_TASK_MIN"), low)) {
                error = "SLURM_ARRAY_TASK_MIN is no whole number";
                return false;
            }
            // The shard counts from 0: with --array=1-10, task 3 becomes shard 2 of 10. When no
            // first index is set, `low` stays 0.
            i -= low;
        } else if (!WholeNumber(environment("JOB_COMPLETION_INDEX"), i) ||
                   !WholeNumber(environment("JOB_COMPLETIONS"), n)) {
            error = "--shard env needs SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT, or "
                    "JOB_COMPLETION_INDEX and JOB_COMPLETIONS";
            return false;
        }
    } else {
        const size_t slash = spec.find('/');
        if (slash == std::string::npos || !WholeNumber(spec.substr(0, slash).c_str(), i) ||
            !WholeNumber(spec.substr(slash + 1).c_str(), n)) {
            error = "--shard takes I/N or env";
            return false;
        }
    }
    // Checked while the numbers are still long long; the upper bound is what makes the casts to
    // int below lose nothing.
    if (n < 1 || n > 1000000 || i < 0 || i >= n) {
        error = "the shard " + std::to_string(i) + " of " + std::to_string(n) +
                " is none: it must be from 0 to one less than the count";
        return false;
    }
    index = static_cast<int>(i);
    count = static_cast<int>(n);
    return true;
}

int RunManifest(const BatchOptions& o) {
    std::string text;
    std::string folder;
    if (o.manifestPath == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        text = buffer.str();
    } else {
        std::ifstream in(o.manifestPath, std::ios::binary);
        std::ostringstream buffer;
        if (in) buffer << in.rdbuf(); // an empty manifest holds no jobs
        if (!in || in.bad()) {
            std::fprintf(stderr, "tavrix: cannot read %s\n", o.manifestPath.c_str());
            return ExitUsage;
        }
        text = buffer.str();
        const size_t slash = o.manifestPath.find_last_of('/');
        // The slash is kept because Beside() joins without one. A bare file name leaves the folder
        // empty and the paths as they are.
        if (slash != std::string::npos) folder = o.manifestPath.substr(0, slash + 1);
    }
    std::vector<ManifestJob> all;
    std::string error;
    if (!ReadManifest(text, folder, o, all, error)) {
        std::fprintf(stderr, "%s:%s\n", o.manifestPath == "-" ? "<stdin>" : o.manifestPath.c_str(),
                     error.c_str());
        return ExitUsage;
    }
    int shard = 0, shards = 1;
    if (!ShardOf(o.shard, [](const char* name) { return std::getenv(name); }, shard, shards, error)) {
        std::fprintf(stderr, "tavrix: %s\n", error.c_str());
        return ExitUsage;
    }
    std::vector<ManifestJob> jobs;
    // Strides through the manifest: shard 1 of 3 over eight jobs takes 1, 4 and 7. The shards
    // share no index, and an index is visited once here, so the job can be moved out. A shard
    // beyond the last job gets none.
    for (size_t k = static_cast<size_t>(shard); k < all.size(); k += static_cast<size_t>(shards))
        jobs.push_back(std::move(all[k]));

    struct sigaction action {};
    action.sa_handler = AskTermination;
    // A second SIGTERM ends the process at once; the first interrupts no
    // write of a picture.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);

    // Atomic because workers on several threads may set it at the same time.
    std::atomic<bool> anyFailed{false};
    // Runs job k in a session of its own and gives its line.
    const auto runJob = [&](size_t k) {
        const ManifestJob& m = jobs[k];
        std::vector<std::string> messages;
        const auto started = std::chrono::steady_clock::now();
        // The message list belongs to this call and the sink runs on the job's own thread, so no
        // lock is needed.
        const BatchJobResult result =
            RunBatchJob(o, m.job, [&](const std::string& message) { messages.push_back(message); });
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (result.exit != ExitOk) anyFailed = true;
        return JobLine(m, result, messages, ms);
    };
    if (o.jobs <= 1) {
        for (size_t k = 0; k < jobs.size() && !terminationAsked; ++k) {
            std::fputs(runJob(k).c_str(), stdout);
            // Flushed after each job, so that a reader at the other end of a pipe sees the line
            // when the job ends.
            std::fflush(stdout);
        }
    } else {
        // The workers take the jobs in turn; the lines are written in the
        // manifest's order, each as soon as the jobs before it have theirs.
        // Every job a worker has taken runs to its end, so the lines written
        // after SIGTERM are those of every job begun.
        std::vector<std::optional<std::string>> done(jobs.size());
        std::mutex guard;
        std::condition_variable changed;
        std::atomic<size_t> next{0};
        size_t workersLeft = std::min(static_cast<size_t>(o.jobs), jobs.size());
        const auto work = [&] {
            while (!terminationAsked) {
                // Hands out the indexes from 0 upwards without a gap. A worker that has taken one
                // runs it even if SIGTERM comes now, so the finished lines have no hole that would
                // hold back the later ones.
                const size_t k = next.fetch_add(1);
                if (k >= jobs.size()) break;
                // Run outside the lock; held here, it would make the jobs go one at a time.
                std::string line = runJob(k);
                std::lock_guard<std::mutex> lock(guard);
                done[k] = std::move(line);
                changed.notify_one();
            }
            std::lock_guard<std::mutex> lock(guard);
            // Counted down under the lock, after this worker's last line is stored, so that at 0
            // the printing loop has the lines of them all.
            --workersLeft;
            changed.notify_one();
        };
        std::vector<std::thread> workers;
        // The loop counts on a copy taken before the first thread starts, because a worker that
        // ends early already lowers workersLeft.
        for (size_t i = workersLeft; i > 0; --i) workers.emplace_back(work);
        size_t written = 0;
        {
            std::unique_lock<std::mutex> lock(guard);
            while (true) {
                // Writes as far as the lines are ready in order. If job 1 ends before job 0, its
                // line waits in its slot and both go out once job 0 is done.
                while (written < done.size() && done[written]) {
                    std::fputs(done[written]->c_str(), stdout);
                    // Frees the text at once, so that a long batch does not keep the lines it has
                    // written.
                    done[written].reset();
                    ++written;
                }
                std::fflush(stdout);
                if (workersLeft == 0) break;
                // The lock is held from looking at the slots until wait() lets it go, so a notice
                // cannot be missed in between. Waking without cause does no harm, as the loop
                // looks again.
                changed.wait(lock);
            }
        }
        for (std::thread& t : workers) t.join();
    }
    // SIGTERM outranks a failed job in the exit status, even when the jobs had all finished.
    if (terminationAsked) return ExitTerminated;
    return anyFailed.load() ? ExitFailed : ExitOk;
}

} // namespace tavrix
