<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>PoiRobotSync</name>
    <message>
        <source>Add POI</source>
        <translation>添加 POI</translation>
    </message>
    <message>
        <source>add a POI</source>
        <translation>添加 POI</translation>
    </message>
    <message>
        <source>Edit POI</source>
        <translation>编辑 POI</translation>
    </message>
    <message>
        <source>change a POI</source>
        <translation>修改 POI</translation>
    </message>
    <message>
        <source>Erase POI</source>
        <translation>擦除 POI</translation>
    </message>
    <message>
        <source>erase POIs</source>
        <translation>擦除 POI</translation>
    </message>
    <message>
        <source>Clear POIs</source>
        <translation>清除 POI</translation>
    </message>
    <message>
        <source>clear all POIs</source>
        <translation>清除全部 POI</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>This command is unsupported, POI will be held in Pilotdeck</source>
        <translation>不支持该命令，POI 将保存在 Pilotdeck 中</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you wish to clear all the POIs?</source>
        <translation>确定要清除全部 POI 吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Create
POI</source>
        <translation>创建
POI</translation>
    </message>
    <message>
        <source>Create POI by
Current Position</source>
        <translation>按当前位置
创建 POI</translation>
    </message>
    <message>
        <source>Add
Queue</source>
        <translation>添加
队列</translation>
    </message>
    <message>
        <source>Edit
POI</source>
        <translation>编辑
POI</translation>
    </message>
    <message>
        <source>Change To
Current Position</source>
        <translation>改为
当前位置</translation>
    </message>
    <message>
        <source>Adjust
POIs</source>
        <translation>调整
POI</translation>
    </message>
    <message>
        <source>Select
POI</source>
        <translation>选择
POI</translation>
    </message>
    <message>
        <source>Erase
POI</source>
        <translation>擦除
POI</translation>
    </message>
    <message>
        <source>Clear
POI</source>
        <translation>清除
POI</translation>
    </message>
    <message>
        <source>Move
POI</source>
        <translation>移动
POI</translation>
    </message>
    <message>
        <source>POIs</source>
        <translation>POI</translation>
    </message>
    <message>
        <source>Add
Tag</source>
        <translation>添加
标签</translation>
    </message>
    <message>
        <source>Get tag pose timeout</source>
        <translation>获取标签位姿超时</translation>
    </message>
    <message>
        <source>Failed to get tag pose due to camera fault</source>
        <translation>相机故障，获取标签位姿失败</translation>
    </message>
    <message>
        <source>This command is not supported</source>
        <translation>不支持该命令</translation>
    </message>
    <message>
        <source>No valid tag was identified</source>
        <translation>未识别到有效标签</translation>
    </message>
    <message>
        <source>POI</source>
        <translation>POI</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>POI ID (%1) already exists.</source>
        <translation>POI ID（%1）已存在。</translation>
    </message>
    <message>
        <source>no robot controller</source>
        <translation>没有机器人控制器</translation>
    </message>
    <message>
        <source>failed to get current mutable robot data</source>
        <translation>无法获取当前机器人数据</translation>
    </message>
    <message>
        <source>duplicated POI ID: %1</source>
        <translation>POI ID 重复：%1</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1
POI: %2</source>
        <translation>%1
POI：%2</translation>
    </message>
    <message>
        <source>Set POI failed or timeout</source>
        <translation>设置 POI 失败或超时</translation>
    </message>
    <message>
        <source>Invalid char &apos;%1&apos; in POI ID</source>
        <translation>POI ID 中含有无效字符“%1”</translation>
    </message>
    <message>
        <source>Unknwon exception:%1</source>
        <translation>未知异常：%1</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>步骤：%1</translation>
    </message>
    <message>
        <source>get the tag pose</source>
        <translation>获取标签位姿</translation>
    </message>
    <message>
        <source>Robot: %1</source>
        <translation>机器人：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::NrvnPoiInfoDlg</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>POI Info</source>
        <translation>POI 信息</translation>
    </message>
    <message>
        <source>POI ID</source>
        <translation>POI ID</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <source>Type(Optional)</source>
        <translation>类型(可选)</translation>
    </message>
    <message>
        <source>Group(Optional)</source>
        <translation>分组(可选)</translation>
    </message>
    <message>
        <source>Device SN</source>
        <translation>设备序列号</translation>
    </message>
    <message>
        <source>Attached POI</source>
        <translation>附属 POI</translation>
    </message>
    <message>
        <source>Cargo ID</source>
        <translation>货物 ID</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Position X</source>
        <translation>位置 X</translation>
    </message>
    <message>
        <source>Position Y</source>
        <translation>位置 Y</translation>
    </message>
    <message>
        <source>Position Yaw
(-3.14, 3.14)</source>
        <translation>位置偏航角
(-3.14, 3.14)</translation>
    </message>
    <message>
        <source>duplicated POI ID: %1</source>
        <translation>POI ID 重复：%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::PoiManagerWidget</name>
    <message>
        <source>right click to create POIs</source>
        <translation>右键单击创建 POI</translation>
    </message>
    <message>
        <source>Create POI</source>
        <translation>创建 POI</translation>
    </message>
    <message>
        <source>Create POI by current position</source>
        <translation>按当前位置创建 POI</translation>
    </message>
    <message>
        <source>Select POIs</source>
        <translation>选择 POI</translation>
    </message>
    <message>
        <source>Move POIs</source>
        <translation>移动 POI</translation>
    </message>
    <message>
        <source>Remove selected POIs</source>
        <translation>删除所选 POI</translation>
    </message>
    <message>
        <source>Remove all POIs</source>
        <translation>删除全部 POI</translation>
    </message>
    <message>
        <source>Change Arrow Visible</source>
        <translation>切换箭头显示</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::PoiWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Go to poi</source>
        <translation>前往 POI</translation>
    </message>
    <message>
        <source>Go to poi with yaw</source>
        <translation>按朝向前往 POI</translation>
    </message>
    <message>
        <source>Go by track with yaw</source>
        <translation>按朝向沿轨道前往</translation>
    </message>
    <message>
        <source>Add Queue POI</source>
        <translation>添加队列 POI</translation>
    </message>
</context>
</TS>
