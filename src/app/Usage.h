#pragma once
// The command line's summary, printed by both programs when the arguments are
// wrong, and the whole of it, printed by --help.

namespace tavrix {

inline constexpr const char* ProgramUsage =
    "usage: tavrix [LISTING]\n"
    "       tavrix --run LISTING|- [OPTIONS]\n"
    "       tavrix --batch MANIFEST|- [--jobs N] [--shard I/N|env] [OPTIONS]\n"
    "       tavrix --help | --version | --help-on WORD\n";

inline constexpr const char* ProgramHelp =
    "usage: tavrix [LISTING]\n"
    "       tavrix --run LISTING|- [OPTIONS]\n"
    "       tavrix --batch MANIFEST|- [--jobs N] [--shard I/N|env] [OPTIONS]\n"
    "\n"
    "Without --run or --batch the windows open, with LISTING loaded.\n"
    "\n"
    "Running without windows:\n"
    "  --run LISTING          run the listing as the Draw button does (- reads it\n"
    "                         from standard input; data files are then looked up\n"
    "                         in the working folder)\n"
    "  -o PICTURE             write the picture: .png, .bmp, .svg or .pdf, or -\n"
    "                         for standard output (with --format)\n"
    "  --format FORMAT        png, svg, pdf or bmp, whatever the name of -o\n"
    "  --scale N              a PNG or bitmap at N times the pixels per cm (to 16)\n"
    "  --antialias            smooth lines, curves and text\n"
    "  --vars                 print the variables that are not 0 or empty\n"
    "  --listing-out FILE     write the listing with the lines the run added (-:\n"
    "                         standard output)\n"
    "  --answer abort|ok      the button taken where a box offers a choice\n"
    "  --max-seconds N        stop a run that takes longer\n"
    "  --quiet                no warnings\n"
    "  --warn                 warn of names that read 0 only because they are no\n"
    "                         variable, constant or colour, and of lines that are\n"
    "                         only an expression\n"
    "  --warnings-are-errors  a run that warned exits 1\n"
    "  --trace                print every translated line's items\n"
    "  --plain                every fast path off (slower, the same results)\n"
    "  --watch                run again whenever the listing or a data file it\n"
    "                         read changes (Ctrl+C ends)\n"
    "\n"
    "Many listings in one process:\n"
    "  --batch MANIFEST       one job a line: LISTING<TAB>OUTPUT, or JSON Lines\n"
    "                         {\"listing\": ..., \"output\": ..., \"max_seconds\": ...,\n"
    "                         \"vars\": true}; paths relative to the manifest (-:\n"
    "                         standard input); one JSON line a job on standard output\n"
    "  --jobs N               run N jobs at once\n"
    "  --shard I/N            take jobs I, I+N, I+2N... (I from 0)\n"
    "  --shard env            I and N from SLURM_ARRAY_TASK_ID/SLURM_ARRAY_TASK_COUNT\n"
    "                         or JOB_COMPLETION_INDEX/JOB_COMPLETIONS\n"
    "\n"
    "  --help-on WORD         the help entry of a statement, set keyword, graph or\n"
    "                         axis word, function or message code (M21)\n"
    "  -h, --help             this text\n"
    "  -V, --version          the version and the commit it was built from\n"
    "\n"
    "Messages are written to standard error as LISTING:LINE: TEXT (lines from 1).\n"
    "\n"
    "Exit status of --run: 0 the run reached the end or \"halt\"; 1 it ended on an\n"
    "error (or warned, with --warnings-are-errors); 2 the arguments are wrong, the\n"
    "listing cannot be read or a file cannot be written; 3 the time limit stopped it.\n"
    "Exit status of --batch: 0 every job succeeded; 1 some failed; 2 the arguments\n"
    "or the manifest are wrong; 143 stopped by SIGTERM.\n";

} // namespace tavrix
