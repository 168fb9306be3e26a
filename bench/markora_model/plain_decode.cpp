/*
 * Counts the frames that come out of a file's video stream, dropping each picture as soon as it is
 * received. Each setup step runs only if the one before it succeeded, and a failure after opening
 * falls through to the shared cleanup with the count still at -1.
 */
#include "plain_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace markora::bench {

int PlainDecode(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return -1;
    const AVCodec* codec = nullptr;
    const int index = avformat_find_stream_info(format, nullptr) < 0
        ? -1
        : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = index < 0 ? nullptr : avcodec_alloc_context3(codec);
    int frames = -1;
    if (context && avcodec_parameters_to_context(context, format->streams[index]->codecpar) >= 0) {
        context->thread_count = 1;
        if (avcodec_open2(context, codec, nullptr) >= 0) {
            // From here on the result is a count: 0 means the decoder opened but gave no frame.
            frames = 0;
            AVPacket* packet = av_packet_alloc();
            AVFrame* frame = av_frame_alloc();
            auto drain = [&] {
                while (avcodec_receive_frame(context, frame) == 0)
                    ++frames;
            };
            while (av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0)
                    drain();
                av_packet_unref(packet);
            }
            // The null packet releases frames the decoder was still holding back.
            avcodec_send_packet(context, nullptr);
            drain();
            av_frame_free(&frame);
            av_packet_free(&packet);
        }
    }
    // Accepts the null context left when no video stream was found.
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return frames;
}

} // namespace markora::bench
