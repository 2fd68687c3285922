#include "app/BatchRunner.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <thread>

#include <sys/stat.h>

#include "app/BatchJob.h"

namespace tavrix {
namespace {

// A number from the whole of `text`; false when it is not one.
bool WholeNumber(const std::string& text, double& number) {
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

bool TakeAnswer(BatchOptions& o, const std::string& v, std::string& error) {
    if (v != "ok" && v != "abort") {
        error = "--answer takes abort or ok";
        return false;
    }
    o.answerOk = v == "ok";
    return true;
}
bool TakeFormat(BatchOptions& o, const std::string& v, std::string& error) {
    if (v != "png" && v != "svg" && v != "pdf" && v != "bmp") {
        error = "--format takes png, svg, pdf or bmp";
        return false;
    }
    o.format = v;
    return true;
}
bool TakeScale(BatchOptions& o, const std::string& v, std::string& error) {
    if (!WholeNumber(v, o.scale) || !(o.scale > 0 && o.scale <= MaxPictureScale)) {
        error = "--scale takes a number above 0 and at most 16";
        return false;
    }
    return true;
}
bool TakeMaxSeconds(BatchOptions& o, const std::string& v, std::string& error) {
    if (!WholeNumber(v, o.maxSeconds) || !(o.maxSeconds > 0)) {
        error = "--max-seconds takes a positive number of seconds";
        return false;
    }
    return true;
}
bool TakeJobs(BatchOptions& o, const std::string& v, std::string& error) {
    double jobs = 0;
    if (!WholeNumber(v, jobs) || !(jobs >= 1 && jobs <= 256) || jobs != static_cast<int>(jobs)) {
        error = "--jobs takes a whole number from 1 to 256";
        return false;
    }
    o.jobs = static_cast<int>(jobs);
    return true;
}

// --sandbox DIR: safe mode, reading from DIR.
bool TakeSandbox(BatchOptions& o, const std::string& v, std::string&) {
    o.sandbox = v;
    o.safe = true;
    return true;
}

// An option's value kept as it stands (a file name; --shard is read when the
// jobs are dealt, BatchManifest.h).
template <std::string BatchOptions::*Field>
bool SetText(BatchOptions& o, const std::string& value, std::string&) {
    o.*Field = value;
    return true;
}

// A switch's row sets one flag.
template <bool BatchOptions::*Flag>
bool SetFlag(BatchOptions& o, const std::string&, std::string&) {
    o.*Flag = true;
    return true;
}

struct OptionRow {
    std::string_view name;
    std::string_view shortName; // empty: none
    bool takesValue;
    // Applies the option; false with `error` set.
    bool (*apply)(BatchOptions&, const std::string& value, std::string& error);
};

// Every option, once. An option given twice is refused.
constexpr std::array OptionRows = {
    OptionRow{"--help", "-h", false, SetFlag<&BatchOptions::help>},
    OptionRow{"--version", "-V", false, SetFlag<&BatchOptions::version>},
    OptionRow{"--run", "", true, SetText<&BatchOptions::listingPath>},
    OptionRow{"--batch", "", true, SetText<&BatchOptions::manifestPath>},
    OptionRow{"--answer", "", true, TakeAnswer},
    OptionRow{"--listing-out", "", true, SetText<&BatchOptions::listingOut>},
    OptionRow{"--vars", "", false, SetFlag<&BatchOptions::vars>},
    OptionRow{"--max-seconds", "", true, TakeMaxSeconds},
    OptionRow{"--trace", "", false, SetFlag<&BatchOptions::trace>},
    OptionRow{"--plain", "", false, SetFlag<&BatchOptions::plain>},
    OptionRow{"-o", "", true, SetText<&BatchOptions::picturePath>},
    OptionRow{"--format", "", true, TakeFormat},
    OptionRow{"--antialias", "", false, SetFlag<&BatchOptions::antialias>},
    OptionRow{"--scale", "", true, TakeScale},
    OptionRow{"--quiet", "", false, SetFlag<&BatchOptions::quiet>},
    OptionRow{"--warn", "", false, SetFlag<&BatchOptions::warn>},
    OptionRow{"--warnings-are-errors", "", false, SetFlag<&BatchOptions::warningsAreErrors>},
    OptionRow{"--watch", "", false, SetFlag<&BatchOptions::watch>},
    OptionRow{"--jobs", "", true, TakeJobs},
    OptionRow{"--shard", "", true, SetText<&BatchOptions::shard>},
    OptionRow{"--safe", "", false, SetFlag<&BatchOptions::safe>},
    OptionRow{"--sandbox", "", true, TakeSandbox},
};

const OptionRow* FindOption(std::string_view arg) {
    for (const OptionRow& row : OptionRows)
        if (arg == row.name || (!row.shortName.empty() && arg == row.shortName)) return &row;
    return nullptr;
}

// What the options ask must go together; false with `error` set.
bool OptionsAgree(const BatchOptions& o, std::string& error) {
    if (o.help || o.version) return true;
    const bool run = !o.listingPath.empty(), batch = !o.manifestPath.empty();
    const auto refuse = [&](const char* text) {
        error = text;
        return false;
    };
    if (!run && !batch) return refuse("--run LISTING or --batch MANIFEST is required");
    if (run && batch) return refuse("--run and --batch exclude each other");
    if (o.quiet && (o.warn || o.warningsAreErrors))
        return refuse("--quiet excludes --warn and --warnings-are-errors");
    if (batch) {
        if (!o.picturePath.empty() || !o.format.empty())
            return refuse("the pictures of --batch are named in its manifest, not by -o or --format");
        if (!o.listingOut.empty() || o.trace || o.watch)
            return refuse("--listing-out, --trace and --watch go with --run only");
        return true;
    }
    if (o.jobs != 1 || !o.shard.empty()) return refuse("--jobs and --shard go with --batch only");
    if (o.picturePath == "-") {
        if (o.format.empty()) return refuse("-o - needs --format png, svg, pdf or bmp");
        if (o.vars || o.trace || o.listingOut == "-")
            return refuse("with -o - standard output holds the picture alone: no --vars, --trace "
                          "or --listing-out -");
    } else if (!o.picturePath.empty() && o.format.empty() && PictureFormatOfName(o.picturePath).empty()) {
        return refuse("-o takes a file name ending in .png, .bmp, .svg or .pdf, or - with --format");
    } else if (o.picturePath.empty() && !o.format.empty()) {
        return refuse("--format names the format of -o");
    }
    if (o.watch && o.listingPath == "-") return refuse("--watch needs a listing file, not -");
    return true;
}

// The modification times and sizes of the files, as one text that changes
// whenever one of them does (a file that is gone counts too).
std::string FilesStamp(const std::vector<std::string>& files) {
    std::string stamp;
    for (const std::string& file : files) {
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0) {
            stamp += "-;";
            continue;
        }
        stamp += std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ":" +
                 std::to_string(info.st_size) + ";";
    }
    return stamp;
}

} // namespace

bool ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& o, std::string& error) {
    std::set<const OptionRow*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = FindOption(a);
        if (!row) {
            if (a.size() > 1 && a[0] == '-') {
                error = "unknown argument " + a;
            } else if (!o.listingPath.empty() || !o.manifestPath.empty()) {
                error = "a second listing " + a + ": one run takes one listing";
            } else {
                error = "a listing is run with --run " + a;
            }
            return false;
        }
        if (!given.insert(row).second) {
            error = std::string(row->name) + " is given twice";
            return false;
        }
        std::string value;
        if (row->takesValue) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (!row->apply(o, value, error)) return false;
    }
    return OptionsAgree(o, error);
}

int RunBatch(const BatchOptions& o) {
    BatchJob job;
    job.listing = o.listingPath;
    job.name = o.listingPath == "-" ? "<stdin>" : o.listingPath;
    job.picture = o.picturePath;
    job.format = o.format;
    job.maxSeconds = o.maxSeconds;
    job.vars = o.vars;
    const MessageSink toStandardError = [](const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    };
    const MessageSink toStandardOutput = [](const std::string& text) { std::printf("%s\n", text.c_str()); };
    while (true) {
        const BatchJobResult result = RunBatchJob(o, job, toStandardError, toStandardOutput);
        for (const auto& [name, value] : result.vars)
            std::printf("%s = %s\n", name.c_str(), value.c_str());
        if (!o.watch) return result.exit;
        // Watching: the run again once the listing or a data file it read has
        // changed, and a line that says so.
        std::fflush(stdout);
        std::fprintf(stderr, "tavrix: %s - watching %zu file%s for changes\n",
                     JobStatusWord(result), result.inputs.size(), result.inputs.size() == 1 ? "" : "s");
        const std::string stamp = FilesStamp(result.inputs);
        while (FilesStamp(result.inputs) == stamp)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // An editor that saves by writing a new file and renaming it is done
        // only a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace tavrix
